in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    float up = dir.y;
    // The blue deepens quickly above the haze and slowly towards the zenith.
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)));
    vec3 below = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    vec3 color = up >= 0.0 ? sky : below;
    // The sun: a wide warm glow, a tighter halo and a disc about three degrees across with a
    // soft rim, in the sunlight's colour. Powers by squaring: cheap on software renderers.
    float t = max(dot(dir, -uSunDir), 0.0);
    float t2 = t * t;
    float t4 = t2 * t2;
    float t8 = t4 * t4;
    float t64 = t8 * t8;
    t64 *= t64;
    t64 *= t64;
    float t256 = t64 * t64;
    t256 *= t256;
    color += uSunColor * (0.22 * t8 + 0.45 * t256);
    float disc = smoothstep(0.99955, 0.99975, t);
    color = mix(color, mix(vec3(1.0), uSunColor, 0.5) * 1.1, disc);
    fragColor = vec4(color, 1.0);
}
