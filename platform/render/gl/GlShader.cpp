#include "platform/render/gl/GlShader.h"

#include "platform/render/gl/GlShaderSources.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(GLenum stage, const char* body, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {GlShader::Prelude(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

void GlShader::Release() {
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _locations.clear();
}

const char* GlShader::Prelude() {
#if defined(__EMSCRIPTEN__)
    return glsl::kWebGl2Prelude;
#else
    return glsl::kDesktopPrelude;
#endif
}

bool GlShader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                     std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, log);
    if (!vs) {
        error = name + ": " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, log);
    if (!fs) {
        glDeleteShader(vs);
        error = name + ": " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = name + ": link: " + text.data();
        glDeleteProgram(program);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = program;
    _locations.clear();
    return true;
}

GLint GlShader::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const GLint location = glGetUniformLocation(_program, name);
    _locations.emplace(name, location);
    return location;
}

void GlShader::SetMatrix3(const char* name, const Matrix4x4& m) {
    const float upper[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, upper);
}

}  // namespace engine
