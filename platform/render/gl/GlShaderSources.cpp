/*
 * Holds the GLSL bodies as raw strings, each vertex body's outputs feeding a fragment body through
 * variables matched by name and type. The mesh, shadow, effect and UI vertex bodies read buffer
 * attributes at fixed locations, while the full-screen one reads none and hands just vUv to bodies
 * that work per screen pixel. No body has a version line, because GlShader puts text in front
 * before compiling. Uniforms are set from C++ by name, and an unknown name is silently ignored, so
 * renaming one here without its caller gives a wrong picture rather than an error.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace engine::glsl {

// Draw it as three vertices; it needs no vertex buffer. IDs 0, 1 and 2 give vUv (0,0), (2,0) and
// (0,2), so the triangle runs past the screen on two sides and the part left after clipping has
// vUv from 0 to 1. A single triangle also avoids the diagonal seam that two would have.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    // Vertices (-1,-1), (3,-1), (-1,3): one triangle that covers the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each pixel is unprojected at clip depth 1 and the camera position subtracted, which gives the
// view ray; the division by w is needed because the inverse is a perspective one. Both gradients
// start at uHorizon where up is 0, so they meet without a seam. The 0.55 power makes the sky turn
// quickly: at up = 0.1 it is already about 28% zenith. Below, the ground colour is complete at up
// = -0.25. uSunDir points from the sun into the scene and must have unit length, or the narrow
// disc thresholds near 0.999 no longer fit.
const char* const kSkyFragment = R"(
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55));
    vec3 below = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    vec3 color = up >= 0.0 ? sky : below;
    // A soft sun: a wide warm halo and a small bright disc.
    float towardSun = max(dot(dir, -uSunDir), 0.0);
    color += uSunColor * (0.25 * pow(towardSun, 12.0) + 0.8 * smoothstep(0.9985, 0.9995, towardSun));
    fragColor = vec4(color, 1.0);
}
)";

// The world position is computed once and serves the camera, the lighting and the shadow lookup,
// so all three agree. Normals have a matrix of their own, since under uneven scaling uModel would
// tilt them off the surface; their length is restored per fragment. vShadow is passed on
// undivided, and ShadowFactor divides by w after interpolation.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Flat shading takes the face normal from screen derivatives of the world position; its sign is
// arbitrary, so it is turned towards the camera. ShadowFactor returns 1 for lit, also outside the
// map, and needs a depth texture with comparison enabled. Its fade starts at 0.8 from the centre:
// p.x = 0.95 gives a rim of 0.9 and half the shadow. Shadow scales diffuse and specular but not
// ambient, so shaded areas keep some colour. Unlit surfaces skip lighting yet still get emission
// and fog. Fog comes last and covers both; distance times density of 1 gives about 63%.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uFlat;
uniform int uUnlit;
uniform int uReceiveShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform float uShadowDepthScale;
out vec4 fragColor;

float ShadowFactor(float slope) {
    if (uShadows == 0 || uReceiveShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // The bias is a few centimetres, more on surfaces the light grazes.
    float bias = (0.05 + 0.3 * slope) * uShadowDepthScale;
    float d = p.z - bias;
    float t = uShadowTexel;
    // Four bilinear comparisons a texel and a half apart: a soft 4x4 filter.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-1.5, -0.5) * t, d));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -1.5) * t, d));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 1.5) * t, d));
    lit += texture(uShadowMap, vec3(p.xy + vec2(1.5, 0.5) * t, d));
    // Shadows fade out towards the rim of the map instead of ending on a line.
    vec2 rim = abs(p.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(rim.x, rim.y));
    return mix(lit * 0.25, 1.0, fade);
}

void main() {
    vec3 toCamera = normalize(uCameraPos - vWorld);
    vec3 n;
    if (uFlat == 1) {
        n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, toCamera) < 0.0) n = -n;
    } else {
        n = normalize(vNormal);
    }
    vec4 base = uColor * vColor;
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 toLight = -uLightDir;
        float ndl = dot(n, toLight);
        float shadow = ShadowFactor(1.0 - clamp(ndl, 0.0, 1.0));
        // Wrapped diffuse keeps the side away from the sun readable instead of flat black.
        float diffuse = clamp(ndl * 0.85 + 0.15, 0.0, 1.0) * shadow;
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 halfway = normalize(toLight + toCamera);
        float specular = pow(max(dot(n, halfway), 0.0), 40.0) * 0.25 * shadow;
        color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular;
    }
    color += uEmission;
    float fogDistance = length(uCameraPos - vWorld) * uFogDensity;
    float fog = 1.0 - exp(-fogDistance * fogDistance);
    color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
    fragColor = vec4(color, base.a);
}
)";

// Positions must come out as vShadow does in kMeshVertex, from the same uModel and uLightViewProj,
// because kMeshFragment compares the two depths. A change to how meshes are placed in one body has
// to be made in the other, or shadows drift away from their objects.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// The constant colour carries no information. What the shadow test compares is depth, which the
// rasteriser supplies by itself from gl_Position.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// There is no model matrix, so positions must already be in world space when they reach the vertex
// buffer. The attribute order differs from the mesh body: colour is at location 1 and the texture
// coordinate at 2, so the two cannot share a vertex layout.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform int uDisc;
out vec4 fragColor;
void main() {
    float alpha;
    if (uDisc == 1) {
        float r = length(vUv * 2.0 - 1.0);
        alpha = 1.0 - smoothstep(0.55, 1.0, r);
    } else {
        alpha = 1.0 - smoothstep(0.5, 1.0, abs(vUv.y * 2.0 - 1.0));
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Four diagonal samples are averaged before the threshold is applied, so one isolated bright pixel
// counts less and flickers less. Brightness then ramps in from uThreshold instead of switching on:
// with a threshold of 0.8 the knee is 0.2, a luminance of 0.9 gives weight 0.5, and squaring
// leaves 0.25 of the colour. The lower limit of 0.05 on the knee prevents a division by zero when
// the threshold is 1 or more.
const char* const kBrightPassFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    c += texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    c += texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    c += texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    c *= 0.25;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    float knee = max(1.0 - uThreshold, 0.05);
    float weight = clamp((luminance - uThreshold) / knee, 0.0, 1.0);
    fragColor = vec4(c * weight * weight, 1.0);
}
)";

// Blurs along uStep only; a round blur takes a second pass with the step on the other axis. With
// uStep one texel long and linear filtering on the source, each offset lands between two texels
// and reads both, so five fetches cover nine texels. With nearest filtering the weights would no
// longer fit. They add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), which keeps the overall
// brightness; change them together.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

// Bloom is added before the saturation step, so it loses colour along with the scene, and uBloom
// is not sampled at intensity 0. Saturation 0 gives grey and 1 leaves the colour alone. Noise
// follows, so coloured grain stays coloured even over a grey picture; subtracting 0.5 lets it
// darken as much as it brightens. The floored frame number holds one pattern for 1/24 of a unit of
// uTime. Each of the three scratches shows when its hash reaches 0.45, in roughly 55% of frames.
// The clamp comes last, after everything that can leave the range 0 to 1.
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uSaturation;
uniform int uNoise;
uniform int uMonochrome;
uniform float uGrain;
uniform float uScratch;
uniform float uTime;
uniform vec2 uResolution;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    if (uNoise == 1) {
        vec2 cell = floor(gl_FragCoord.xy);
        float frame = floor(uTime * 24.0);
        vec3 grain;
        if (uMonochrome == 1) {
            grain = vec3(Hash(cell + frame * vec2(17.0, 31.0)));
        } else {
            grain = vec3(Hash(cell + frame * vec2(17.0, 31.0)), Hash(cell + frame * vec2(23.0, 7.0)),
                         Hash(cell + frame * vec2(5.0, 43.0)));
        }
        c += (grain - 0.5) * uGrain;
        // A few thin vertical scratches that jump every frame, brighter in the middle.
        for (int i = 0; i < 3; ++i) {
            float x = Hash(vec2(frame, float(i) * 7.31));
            float present = step(0.45, Hash(vec2(float(i) * 3.7, frame)));
            float width = 1.2 / uResolution.x;
            float line = 1.0 - smoothstep(0.0, width, abs(vUv.x - x));
            c += vec3(line * present * uScratch * (0.6 + 0.4 * sin(vUv.y * 9.0 + frame)));
        }
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Positions arrive in pixels with the origin at the bottom left and y up, so no flip is needed: x
// = 480 on a 1920 wide screen becomes -0.5. Shape and size are flat because they describe the
// whole quad; all its vertices must carry the same values, and the fragment body then reads the
// kind back without interpolation error.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aSize;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vSize;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vSize = aSize;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites are distance functions in a square from -1 to 1 (y up); negative inside.
const char* const kUiFragment = R"(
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

void main() {
    int kind = int(vShape.x + 0.5);
    float alpha = 1.0;
    if (kind == 20) {
        float d = (texture(uAtlas, vUv).r * 255.0 - 128.0) / uAtlasDistanceScale;
        alpha = clamp(d * vSize.x + vSize.y + 0.5, 0.0, 1.0);
    } else {
        if (!Filled(vUv)) discard;
        vec2 size = vSize.xy;
        vec2 q = (vUv - 0.5) * size;
        if (kind == 1) {
            alpha = clamp(0.5 - RoundBox(q, size * 0.5, min(vSize.z, min(size.x, size.y) * 0.5)), 0.0, 1.0);
        } else if (kind >= 2) {
            vec2 halfSize = size * 0.5;
            float d = Icon(kind, q / halfSize) * min(halfSize.x, halfSize.y);
            alpha = clamp(0.5 - d, 0.0, 1.0);
        }
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace engine::glsl
