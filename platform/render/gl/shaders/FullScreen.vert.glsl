out vec2 vUv;
void main() {
    // Vertices (-1,-1), (3,-1), (-1,3): one triangle that covers the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
