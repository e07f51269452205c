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
#ifdef WITHOUT_SHADOWS
    // The variant for frames drawn without a shadow map: no lookups at all.
    return 1.0;
#else
    if (uShadows == 0 || uReceiveShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // The bias is a few centimetres, more on surfaces the light grazes.
    float bias = (0.05 + 0.3 * slope) * uShadowDepthScale;
    float d = p.z - bias;
    float t = uShadowTexel;
#ifdef HARD_SHADOWS
    // One bilinear comparison: edges a texel soft, a quarter of the lookups.
    float lit = texture(uShadowMap, vec3(p.xy, d)) * 4.0;
#else
    // Four bilinear comparisons a texel and a half apart: a soft 4x4 filter.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-1.5, -0.5) * t, d));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -1.5) * t, d));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 1.5) * t, d));
    lit += texture(uShadowMap, vec3(p.xy + vec2(1.5, 0.5) * t, d));
#endif
    // Shadows fade out towards the rim of the map instead of ending on a line.
    vec2 rim = abs(p.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(rim.x, rim.y));
    return mix(lit * 0.25, 1.0, fade);
#endif
}

void main() {
    vec4 base = uColor * vColor;
    vec3 color = base.rgb;
#ifndef UNLIT
    // (The variant for surfaces that ignore the light leaves all of this out: a software
    // renderer would otherwise shade them as lit and throw the result away.)
    vec3 toCamera = normalize(uCameraPos - vWorld);
    vec3 n;
#if defined(FLAT_NORMALS)
    n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toCamera) < 0.0) n = -n;
#elif defined(SMOOTH_NORMALS)
    n = normalize(vNormal);
#else
    if (uFlat == 1) {
        n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, toCamera) < 0.0) n = -n;
    } else {
        n = normalize(vNormal);
    }
#endif
    if (uUnlit == 0) {
        vec3 toLight = -uLightDir;
        float ndl = dot(n, toLight);
        float shadow = ShadowFactor(1.0 - clamp(ndl, 0.0, 1.0));
        // Wrapped diffuse keeps the side away from the sun readable instead of flat black.
        float diffuse = clamp(ndl * 0.85 + 0.15, 0.0, 1.0) * shadow;
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 halfway = normalize(toLight + toCamera);
        // A small highlight, the 32nd power by squaring (pow costs far more on software renderers).
        float highlight = max(dot(n, halfway), 0.0);
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        float specular = highlight * 0.25 * shadow;
        color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular;
    }
#endif
    color += uEmission;
    float fogDistance = length(uCameraPos - vWorld) * uFogDensity;
    float fog = 1.0 - exp(-fogDistance * fogDistance);
    color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
    fragColor = vec4(color, base.a);
}
