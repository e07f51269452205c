// Sprites are distance functions in a square from -1 to 1 (y up); negative inside.
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vSize;
uniform sampler2D uAtlas;
uniform float uAtlasDistanceScale;
out vec4 fragColor;

const float PI = 3.14159265;

float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float Star5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-0.809016994375, -0.587785252292);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Rhombus(vec2 p, vec2 b) {
    p = abs(p);
    vec2 d2 = b - 2.0 * p;
    float h = clamp((d2.x * b.x - d2.y * b.y) / dot(b, b), -1.0, 1.0);
    float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
    return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
float Dot2(vec2 v) { return dot(v, v); }
float Heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(Dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(Dot2(p - vec2(0.0, 1.0)), Dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float SmoothMin(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}

// Distance in the unit square for the icon sprites.
float Icon(int kind, vec2 p) {
    if (kind == 2) return length(p) - 0.97;
    if (kind == 3) return abs(length(p) - 0.85) - 0.11;
    if (kind == 4) return Star5(p + vec2(0.0, 0.08), 1.0, 0.45);
    if (kind == 5) return Rhombus(p, vec2(0.78, 0.97));
    if (kind == 6) return Heart(p * 0.62 + vec2(0.0, 0.55)) / 0.62;
    if (kind == 7) {
        float drop = SmoothMin(length(p - vec2(0.0, -0.3)) - 0.62,
                               Triangle(p, vec2(-0.5, -0.08), vec2(0.5, -0.08), vec2(0.0, 0.97)), 0.08);
        float shine = length(p - vec2(-0.22, -0.38)) - 0.14;
        return max(drop, -shine);
    }
    if (kind == 8) {
        float box = RoundBox(p, vec2(0.92, 0.8), 0.12);
        float ribbon = min(abs(p.x) - 0.09, abs(p.y - 0.25) - 0.08);
        return max(box, -ribbon);
    }
    if (kind == 9) {
        float body = RoundBox(p - vec2(0.0, -0.38), vec2(0.75, 0.55), 0.14);
        vec2 c = vec2(0.0, 0.22);
        float shackle = p.y > c.y ? abs(length(p - c) - 0.45) - 0.12
                                  : min(Segment(p, vec2(-0.45, c.y), vec2(-0.45, -0.2)),
                                        Segment(p, vec2(0.45, c.y), vec2(0.45, -0.2))) - 0.12;
        float keyhole = min(length(p - vec2(0.0, -0.3)) - 0.14, RoundBox(p - vec2(0.0, -0.5), vec2(0.06, 0.2), 0.03));
        return max(min(body, shackle), -keyhole);
    }
    return -1.0;
}

bool Filled(vec2 uv) {
    int method = int(vShape.y + 0.5) - 1;
    float amount = vShape.z;
    int origin = int(vShape.w + 0.5) % 4;
    bool clockwise = vShape.w > 3.5;
    if (method < 0 || amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    if (method == 0) return origin == 0 ? uv.x <= amount : uv.x >= 1.0 - amount;
    if (method == 1) return origin == 0 ? uv.y <= amount : uv.y >= 1.0 - amount;
    vec2 p = uv - 0.5;
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0)
                                                                                            : vec2(-1.0, 0.0);
    // Angle swept from the origin: counter-clockwise positive in this y-up space.
    float angle = atan(start.x * p.y - start.y * p.x, dot(start, p));
    if (clockwise) angle = -angle;
    if (angle < 0.0) angle += 2.0 * PI;
    return angle <= amount * 2.0 * PI;
}

// Software renderers run every side of a branch, so the UI is drawn in runs of one family of
// quads, each with a variant that holds only its own code: text (TEXT_ONLY), plain and rounded
// panels (PANELS_ONLY), and the icons (this full shader).
void main() {
    int kind = int(vShape.x + 0.5);
    float alpha = 1.0;
#ifdef TEXT_ONLY
    float d = (texture(uAtlas, vUv).r * 255.0 - 128.0) / uAtlasDistanceScale;
    alpha = clamp(d * vSize.x + vSize.y + 0.5, 0.0, 1.0);
#else
    if (kind == 20) {
        float d = (texture(uAtlas, vUv).r * 255.0 - 128.0) / uAtlasDistanceScale;
        alpha = clamp(d * vSize.x + vSize.y + 0.5, 0.0, 1.0);
    } else {
        if (!Filled(vUv)) discard;
        vec2 size = vSize.xy;
        vec2 q = (vUv - 0.5) * size;
        if (kind == 1) {
            alpha = clamp(0.5 - RoundBox(q, size * 0.5, min(vSize.z, min(size.x, size.y) * 0.5)), 0.0, 1.0);
        }
#ifndef PANELS_ONLY
        else if (kind >= 2) {
            vec2 halfSize = size * 0.5;
            float d = Icon(kind, q / halfSize) * min(halfSize.x, halfSize.y);
            alpha = clamp(0.5 - d, 0.0, 1.0);
        }
#endif
    }
#endif
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
