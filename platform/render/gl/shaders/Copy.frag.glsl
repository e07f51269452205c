in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
// A picture drawn onto another: the window's or the page's own framebuffer, or a larger target
// (filtered). Browsers copy into a page's framebuffer through a slow path, drawing is not.
void main() { fragColor = vec4(texture(uSource, vUv).rgb, 1.0); }
