in vec2 vUv;
uniform sampler2D uSource;
// One texel of the source, times how far apart the lookups are.
uniform vec2 uStep;
out vec4 fragColor;
// The glow's blur, across and down in one pass: five filtered lookups a side (each the weight
// of two texels), twenty-five in all. Two passes would need half the lookups, but on a small
// target each pass costs a software rasteriser far more in waiting than in work.
const float kOffset[5] = float[5](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
const float kWeight[5] = float[5](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
void main() {
    vec3 c = vec3(0.0);
    for (int y = 0; y < 5; ++y) {
        vec3 row = vec3(0.0);
        for (int x = 0; x < 5; ++x)
            row += texture(uSource, vUv + uStep * vec2(kOffset[x], kOffset[y])).rgb * kWeight[x];
        c += row * kWeight[y];
    }
    fragColor = vec4(c, 1.0);
}
