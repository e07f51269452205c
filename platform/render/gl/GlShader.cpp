/*
 * Compiles and links GLSL programs in two halves, so that the driver can work on several at once
 * before a result is asked for. Start issues the compile and link calls and keeps the new objects
 * as pending; Finish asks for the link status, then either makes the pending program the current
 * one or reports why it failed. Until Finish succeeds, a program built earlier stays in place.
 * Uniform locations are cached by name and belong to one linked program, so the cache is emptied
 * whenever that program is replaced or released.
 */
#include "platform/render/gl/GlShader.h"

#include "platform/render/gl/GlShaderSources.h"

#include <vector>

namespace engine {
namespace {

GLuint StartCompile(GLenum stage, const char* defines, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // The defines come before the body so that its preprocessor conditions see them. The null
    // length array makes GL read each part up to its terminating zero.
    const char* parts[] = {GlShader::Prelude(), defines, body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// The compiler's message, or empty when the stage compiled.
std::string CompileLog(GLuint shader, GLenum stage) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
}

}  // namespace

void GlShader::Release() {
    Discard();
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _failed = false;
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
                     std::string& error, const char* defines) {
    Start(name, vertexBody, fragmentBody, defines);
    return Finish(error);
}

void GlShader::Start(const std::string& name, const char* vertexBody, const char* fragmentBody,
                     const char* defines) {
    Discard();
    _name = name;
    _failed = false;
    // No status is queried here, since asking would make the caller wait for the compiler.
    _pendingVertex = StartCompile(GL_VERTEX_SHADER, defines, vertexBody);
    _pendingFragment = StartCompile(GL_FRAGMENT_SHADER, defines, fragmentBody);
    _pendingProgram = glCreateProgram();
    glAttachShader(_pendingProgram, _pendingVertex);
    glAttachShader(_pendingProgram, _pendingFragment);
    glLinkProgram(_pendingProgram);
}

bool GlShader::Finish(std::string& error) {
    // With nothing pending, a repeated call reports the state already reached.
    if (!_pendingProgram) return valid();
    GLint ok = GL_FALSE;
    glGetProgramiv(_pendingProgram, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Say which stage failed, else what the linker said.
        std::string log = CompileLog(_pendingVertex, GL_VERTEX_SHADER);
        if (log.empty()) log = CompileLog(_pendingFragment, GL_FRAGMENT_SHADER);
        if (log.empty()) {
            GLint length = 0;
            glGetProgramiv(_pendingProgram, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
            glGetProgramInfoLog(_pendingProgram, static_cast<GLsizei>(text.size()), nullptr, text.data());
            log = std::string("link: ") + text.data();
        }
        // The logs are read before Discard deletes the objects that hold them.
        error = _name + ": " + log;
        Discard();
        _failed = true;
        return false;
    }
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(_pendingVertex);
    glDeleteShader(_pendingFragment);
    if (_program) glDeleteProgram(_program);
    _program = _pendingProgram;
    _pendingProgram = _pendingVertex = _pendingFragment = 0;
    _locations.clear();
    return true;
}

void GlShader::Discard() {
    if (_pendingVertex) glDeleteShader(_pendingVertex);
    if (_pendingFragment) glDeleteShader(_pendingFragment);
    if (_pendingProgram) glDeleteProgram(_pendingProgram);
    _pendingProgram = _pendingVertex = _pendingFragment = 0;
}

GLint GlShader::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    // A name the program doesn't use gives -1, which is cached too; glUniform calls ignore that
    // location.
    const GLint location = glGetUniformLocation(_program, name);
    _locations.emplace(name, location);
    return location;
}

void GlShader::SetMatrix3(const char* name, const Matrix4x4& m) {
    // Takes the upper 3x3 by skipping every fourth element: 3, 7 and 11, then 12 to 15. The
    // program must be current, as glUniform writes to the one in use.
    const float upper[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, upper);
}

}  // namespace engine
