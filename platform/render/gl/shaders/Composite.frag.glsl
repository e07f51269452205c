in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
// One texel of the scene's picture, which may be smaller than the frame.
uniform vec2 uSceneTexel;
uniform float uBloomIntensity;
uniform float uSaturation;
uniform int uNoise;
uniform int uMonochrome;
uniform float uGrain;
uniform float uScratch;
uniform float uTime;
uniform vec2 uResolution;
out vec4 fragColor;

// Every pass over the finished picture in one: edges smoothed, the glow added, the colour
// graded and the grain laid on, so each pixel of the frame is read and written once.
// Software renderers run both sides of a branch: the variants without the edge smoothing
// (WITHOUT_AA), the grain (WITHOUT_NOISE) or the colour grading (WITHOUT_GRADING) pay nothing
// for them.

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

#ifndef WITHOUT_AA
// Edges found from the brightness of the four diagonal neighbours and blurred along themselves
// (not across), which turns the stair steps of a picture drawn without multisampling into a
// slope: seven lookups per pixel, where four samples of every pixel cost a software renderer
// more than the rest of the frame. Flat stretches keep their own pixel, filtered where the scene
// is smaller than the frame (picked as it is, a scene scaled up by 1.4 would have rows and
// columns of uneven width).
vec3 Smoothed(vec2 uv) {
    ivec2 at = ivec2(uv / uSceneTexel);
    vec3 middle = texture(uScene, uv).rgb;
    float nw = Luma(texelFetch(uScene, at + ivec2(-1, -1), 0).rgb);
    float ne = Luma(texelFetch(uScene, at + ivec2(1, -1), 0).rgb);
    float sw = Luma(texelFetch(uScene, at + ivec2(-1, 1), 0).rgb);
    float se = Luma(texelFetch(uScene, at + ivec2(1, 1), 0).rgb);
    float m = Luma(middle);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    along *= 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along, vec2(-4.0), vec2(4.0)) * uSceneTexel;
    vec3 edge = 0.5 * (texture(uScene, uv - along * (1.0 / 6.0)).rgb + texture(uScene, uv + along * (1.0 / 6.0)).rgb);
    return (highest - lowest) < max(1.0 / 24.0, highest * 0.125) ? middle : edge;
}
#endif

void main() {
#ifdef WITHOUT_AA
    vec3 c = texture(uScene, vUv).rgb;
#else
    vec3 c = Smoothed(vUv);
#endif
    if (uBloomIntensity > 0.0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
#ifndef WITHOUT_GRADING
    float grey = Luma(c);
    c = mix(vec3(grey), c, uSaturation);
#endif
#ifndef WITHOUT_NOISE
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
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
