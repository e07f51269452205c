// Desktop GLSL turns the integer into a float by itself; GLSL ES refuses.
out vec4 fragColor;
void main() {
    float red = 1;
    fragColor = vec4(red, 0.0, 0.0, 1.0);
}
