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
#ifndef WITHOUT_NOISE
    // Software renderers run both sides of a branch: the picture without grain is a variant of
    // its own, so it pays nothing for the grain.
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
