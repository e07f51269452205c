#pragma once

#include <string>

namespace engine {

// An OpenGL 3.3 core context without any window, through EGL's surfaceless Mesa platform, for
// tests and tools that render off-screen. It has no default framebuffer (renderers draw into
// framebuffer objects), unless it is given a size: then an off-screen surface of that size with
// a depth buffer stands in for a window's. Current on the calling thread once constructed
// successfully.
class HeadlessGlContext {
public:
    HeadlessGlContext() : HeadlessGlContext(0, 0) {}
    HeadlessGlContext(int surfaceWidth, int surfaceHeight);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // False on a machine without EGL or Mesa's surfaceless platform; error() says which step failed.
    bool ok() const { return _context != nullptr; }
    const std::string& error() const { return _error; }
    bool MakeCurrent();
    // "llvmpipe (...)" and the like.
    std::string rendererName() const;

private:
    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    std::string _error;
};

}  // namespace engine
