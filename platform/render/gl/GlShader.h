#pragma once

#include "platform/render/gl/GlApi.h"

#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// One linked GL program built from shader bodies; the version line and precisions come from
// Prelude(), so the same bodies build for desktop GL and for WebGL 2.
class GlShader {
public:
    GlShader() = default;
    // GL objects are freed by Release (with the context current), never by the destructor: the
    // context may already be gone, and with it everything it held.
    ~GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // "#version 330 core" on desktop, "#version 300 es" with precisions on the web.
    static const char* Prelude();

    // False with the compiler's or linker's message in `error`, prefixed with the name.
    // `defines` ("#define X\n" lines) go between the prelude and the bodies: the bodies are
    // written with every feature on, and a cheaper variant leaves some out by a define.
    // `uniforms` are the program's uniform names in the order of its slots (see GlUniforms.h):
    // each must be declared in the sources, and every uniform the sources declare must be among
    // them, or the build fails naming it.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody, std::string& error,
               const char* defines = "", std::span<const char* const> uniforms = {});
    // Build in two halves, so that many programs compile together: Start hands the sources to
    // the driver and returns at once (drivers and browsers compile on threads of their own, and
    // asking whether a program is ready waits for it); Finish waits and says whether it built.
    void Start(const std::string& name, const char* vertexBody, const char* fragmentBody,
               const char* defines = "", std::span<const char* const> uniforms = {});
    bool Finish(std::string& error);
    bool valid() const { return _program != 0; }
    // The last build failed (until the next Start or Release): a caller with a fallback need
    // not try again, and log the same error, every frame.
    bool failed() const { return _failed; }
    void Release();
    void Use() const { glUseProgram(_program); }

    // By slot, the index of the uniform's name in the list the program was built with. A
    // uniform the compiler left out of a variant (it does nothing there) has no location, and
    // setting it does nothing, as GL does for location -1.
    GLint Location(int slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < _locations.size()
                   ? _locations[static_cast<size_t>(slot)]
                   : -1;
    }
    void Set(int slot, int value) { glUniform1i(Location(slot), value); }
    void Set(int slot, float value) { glUniform1f(Location(slot), value); }
    void Set(int slot, Vector2 v) { glUniform2f(Location(slot), v.x, v.y); }
    void Set(int slot, Vector3 v) { glUniform3f(Location(slot), v.x, v.y, v.z); }
    void SetRgb(int slot, Color c) { glUniform3f(Location(slot), c.r, c.g, c.b); }
    void SetRgba(int slot, Color c) { glUniform4f(Location(slot), c.r, c.g, c.b, c.a); }
    void Set(int slot, const Matrix4x4& m) { glUniformMatrix4fv(Location(slot), 1, GL_FALSE, m.m); }
    // The upper 3x3 of the matrix.
    void SetMatrix3(int slot, const Matrix4x4& m);

    // What is wrong between the uniform names and the sources' declarations, or empty.
    static std::string CheckUniforms(std::span<const char* const> names,
                                     std::span<const char* const> sources);

private:
    void Discard();

    GLuint _program = 0;
    bool _failed = false;
    GLuint _pendingProgram = 0, _pendingVertex = 0, _pendingFragment = 0;
    std::string _name;
    std::vector<const char*> _uniformNames;
    std::string _uniformProblem;
    std::vector<GLint> _locations;
};

}  // namespace engine
