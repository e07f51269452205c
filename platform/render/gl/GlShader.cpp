/*
 * Builds a GL program in two halves and keeps the locations of its uniforms by slot. Start checks
 * the uniform names against the source text, then issues the compiles and the link without asking
 * how they went; Finish reads the outcome and swaps the result in. The program being built lives
 * in the three pending handles, apart from _program, so an earlier program stays usable until a
 * new one has linked. A failed build leaves that earlier program in place and sets _failed.
 */
#include "platform/render/gl/GlShader.h"

#include "platform/render/gl/GlShaderSources.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Asks for no compile status, since that query would wait for the driver; CompileLog asks later,
// once a link has failed. The prelude goes first because GLSL wants #version ahead of everything
// else.
GLuint StartCompile(GLenum stage, const char* defines, const char* body) {
    const GLuint shader = glCreateShader(stage);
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
    // The reported length counts the terminating zero and is 0 when there is no log, so one zeroed
    // byte is the least that keeps data() a valid string. The stage prefix still makes the result
    // non-empty, which is how Finish knows this stage failed.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
}

}  // namespace

// Also drops an unfinished build. With the locations cleared, Location gives -1 for every slot
// until the next successful Finish.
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
                     std::string& error, const char* defines, std::span<const char* const> uniforms) {
    Start(name, vertexBody, fragmentBody, defines, uniforms);
    return Finish(error);
}

namespace {

bool IsNamePart(char c) {
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The names of the uniforms the text declares ("uniform [precision] type name;" or "name[n]").
// Comments are not told apart: the shaders do not write the word in them before a type.
void DeclaredUniforms(std::string_view text, std::vector<std::string_view>& names) {
    // Skips to the next name and returns it, leaving `at` just past it; empty at the end of the
    // text.
    const auto word = [&text](size_t& at) {
        while (at < text.size() && !IsNamePart(text[at])) ++at;
        const size_t start = at;
        while (at < text.size() && IsNamePart(text[at])) ++at;
        return text.substr(start, at - start);
    };
    for (size_t at = 0; at < text.size();) {
        const size_t found = text.find("uniform", at);
        if (found == std::string_view::npos) return;
        at = found + 7;
        // Takes "uniform" only as a whole word: "uniformScale" or "my_uniform" is passed over.
        if ((found > 0 && IsNamePart(text[found - 1])) || (at < text.size() && IsNamePart(text[at])))
            continue;
        // In "uniform highp mat4 uBones[4];" the first word is highp, so the type is read again as
        // mat4, and the name uBones ends at the bracket.
        std::string_view type = word(at);
        if (type == "lowp" || type == "mediump" || type == "highp") type = word(at);
        const std::string_view name = word(at);
        if (!type.empty() && !name.empty()) names.push_back(name);
    }
}

}  // namespace

std::string GlShader::CheckUniforms(std::span<const char* const> names,
                                    std::span<const char* const> sources) {
    // These views point into the sources. A uniform declared in both stages is listed twice, which
    // does no harm as only membership is tested.
    std::vector<std::string_view> declared;
    for (const char* source : sources) DeclaredUniforms(source ? source : "", declared);
    const auto listed = [&names](std::string_view name) {
        return std::any_of(names.begin(), names.end(), [name](const char* n) { return name == n; });
    };
    for (const char* name : names)
        if (std::find(declared.begin(), declared.end(), std::string_view(name)) == declared.end())
            return std::string("no uniform named \"") + name + "\" in its sources";
    for (std::string_view name : declared)
        if (!listed(name)) return "the uniform \"" + std::string(name) + "\" has no slot, so it is never set";
    return {};
}

void GlShader::Start(const std::string& name, const char* vertexBody, const char* fragmentBody,
                     const char* defines, std::span<const char* const> uniforms) {
    Discard();
    _name = name;
    _failed = false;
    // Keeps the pointers, not the text: the names must live until Finish looks up their locations.
    _uniformNames.assign(uniforms.begin(), uniforms.end());
    const char* sources[] = {defines, vertexBody, fragmentBody};
    _uniformProblem = CheckUniforms(uniforms, sources);
    _pendingVertex = StartCompile(GL_VERTEX_SHADER, defines, vertexBody);
    _pendingFragment = StartCompile(GL_FRAGMENT_SHADER, defines, fragmentBody);
    _pendingProgram = glCreateProgram();
    glAttachShader(_pendingProgram, _pendingVertex);
    glAttachShader(_pendingProgram, _pendingFragment);
    glLinkProgram(_pendingProgram);
}

bool GlShader::Finish(std::string& error) {
    // With nothing pending, the answer is whether a program from an earlier build exists, and
    // `error` is left as it was.
    if (!_pendingProgram) return valid();
    if (!_uniformProblem.empty()) {
        error = _name + ": " + _uniformProblem;
        Discard();
        _failed = true;
        return false;
    }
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
        error = _name + ": " + log;
        Discard();
        _failed = true;
        return false;
    }
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(_pendingVertex);
    glDeleteShader(_pendingFragment);
    if (_program) glDeleteProgram(_program);
    _program = _pendingProgram;
    _pendingProgram = _pendingVertex = _pendingFragment = 0;
    _locations.clear();
    // A name without a location still adds its -1, so that later slots keep their index.
    for (const char* uniform : _uniformNames) _locations.push_back(glGetUniformLocation(_program, uniform));
    return true;
}

void GlShader::Discard() {
    if (_pendingVertex) glDeleteShader(_pendingVertex);
    if (_pendingFragment) glDeleteShader(_pendingFragment);
    if (_pendingProgram) glDeleteProgram(_pendingProgram);
    _pendingProgram = _pendingVertex = _pendingFragment = 0;
}

void GlShader::SetMatrix3(int slot, const Matrix4x4& m) {
    // Takes the first three of each column's four values, leaving out elements 3, 7 and 11 and the
    // whole last column, 12 to 15.
    const float upper[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
    glUniformMatrix3fv(Location(slot), 1, GL_FALSE, upper);
}

}  // namespace engine
