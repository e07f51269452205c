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
