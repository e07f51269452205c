uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    // One triangle over the whole screen, on the far plane: drawn after the solid scene, the
    // depth test leaves only the pixels nothing else covered.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec4 clip = vec4(p * 2.0 - 1.0, 1.0, 1.0);
    // The far plane's point under each corner, before the division by w: it varies linearly
    // across the screen, so every pixel gets its own exactly, without a matrix of its own.
    vFar = uInvViewProj * clip;
    gl_Position = clip;
}
