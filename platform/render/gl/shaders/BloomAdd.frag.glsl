in vec2 vUv;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
out vec4 fragColor;
// The glow added onto a finished scene by blending, where nothing else is done to the picture.
void main() { fragColor = vec4(texture(uBloom, vUv).rgb * uBloomIntensity, 1.0); }
