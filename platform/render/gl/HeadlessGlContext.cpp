/*
 * Sets up an OpenGL context with no window in one pass through the constructor, from the extension
 * check through display, config and optional surface to a current context. The first step that
 * fails stores a message in _error and returns, so _context stays null unless everything
 * succeeded, and ok() rests on that. Each handle goes into its member as soon as it exists, which
 * lets the destructor release whatever a half-finished construction made.
 */
#include "platform/render/gl/HeadlessGlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine {
namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// Padding both the list and the name with spaces makes only whole names match: "EGL_EXT_platform"
// is not found in a list holding just "EGL_EXT_platform_base". A null list, which eglQueryString
// returns on failure, counts as having no extensions.
bool HasExtension(const char* list, const std::string& name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(" " + name + " ") != std::string::npos;
}

}  // namespace

HeadlessGlContext::HeadlessGlContext(int surfaceWidth, int surfaceHeight) {
    // The client extensions exist only from EGL 1.5 or with EGL_EXT_client_extensions.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        _error = "EGL has no surfaceless platform (Mesa's EGL is not installed)";
        return;
    }
    // Asked for by name: epoxy's wrapper of the core eglGetPlatformDisplay aborts here.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        _error = "eglGetPlatformDisplayEXT is missing";
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        _error = "cannot initialise the surfaceless EGL display";
        return;
    }
    // Stored only once initialised, because a null _display makes the destructor return without
    // touching EGL.
    _display = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        _error = "EGL cannot bind desktop OpenGL";
        return;
    }
    const bool withSurface = surfaceWidth > 0 && surfaceHeight > 0;
    // The sizes are minimums, not exact values. Depth is asked for only with a surface, since
    // without one there is no default framebuffer to hold it.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       withSurface ? 24 : 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no config is fatal only when a surface is wanted. Otherwise the null config goes on
    // to eglCreateContext, which either accepts it or fails with the error below.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) config = nullptr;
    if (withSurface) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, surfaceWidth, EGL_HEIGHT, surfaceHeight, EGL_NONE};
        EGLSurface surface =
            config ? eglCreatePbufferSurface(display, config, surfaceAttributes) : EGL_NO_SURFACE;
        if (surface == EGL_NO_SURFACE) {
            _error = "cannot create an off-screen surface with a depth buffer";
            return;
        }
        // Kept before the context is created, so the destructor still destroys the surface if a
        // later step fails.
        _surface = surface;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        _error = "cannot create an OpenGL 3.3 core context";
        return;
    }
    // Must be set before MakeCurrent, which refuses to run while ok() is false.
    _context = context;
    if (!MakeCurrent()) {
        // Destroying the context and clearing the member makes ok() report false and keeps the
        // destructor from destroying it a second time.
        eglDestroyContext(display, context);
        _context = nullptr;
        _error = _surface ? "cannot make the context current on its surface"
                          : "cannot make the context current without a surface";
    }
}

HeadlessGlContext::~HeadlessGlContext() {
    if (!_display) return;
    auto display = static_cast<EGLDisplay>(_display);
    if (_context) {
        // EGL puts off destroying a context while it is current, so it is released from this
        // thread first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(_context));
    }
    if (_surface) eglDestroySurface(display, static_cast<EGLSurface>(_surface));
    // The display is left initialised: the surfaceless display is one per process, and another
    // context may still be using it.
}

bool HeadlessGlContext::MakeCurrent() {
    if (!ok()) return false;
    // The same surface serves for drawing and reading. Without one, both are EGL_NO_SURFACE and
    // rendering needs a framebuffer object.
    const auto surface = static_cast<EGLSurface>(_surface ? _surface : EGL_NO_SURFACE);
    return eglMakeCurrent(static_cast<EGLDisplay>(_display), surface, surface,
                          static_cast<EGLContext>(_context)) == EGL_TRUE;
}

// glGetString answers for the context current on the calling thread, so call MakeCurrent first if
// another context has taken its place.
std::string HeadlessGlContext::rendererName() const {
    if (!ok()) return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
