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
