/*
 * Run works on the thread that the constructor starts: it opens an EGL display, then sleeps until
 * Release wakes it to close everything in order. The two sides share _released, guarded by _mutex.
 * _thread is declared last in the class so that the mutex, condition and flag exist before Run can
 * touch them.
 */
#include "app/DriverWarmUp.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstring>

namespace app {

void DriverWarmUp::Release() {
    // Makes a second call harmless, such as the destructor's after an explicit Release.
    if (!_thread.joinable()) return;
    {
        // Without the lock, the flag could change between Run's check and its sleep, and the
        // wake-up would be lost.
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
    }
    _wake.notify_one();
    _thread.join();
}

void DriverWarmUp::Run() {
    // The library by hand, not through the GL loader: a system without EGL only skips this.
    void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!egl) return;
    const auto getProc = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(egl, "eglGetProcAddress"));
    const auto query = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(dlsym(egl, "eglQueryString"));
    const auto initialise = reinterpret_cast<PFNEGLINITIALIZEPROC>(dlsym(egl, "eglInitialize"));
    const auto terminate = reinterpret_cast<PFNEGLTERMINATEPROC>(dlsym(egl, "eglTerminate"));
    const auto releaseThread = reinterpret_cast<PFNEGLRELEASETHREADPROC>(dlsym(egl, "eglReleaseThread"));
    const char* extensions = query ? query(EGL_NO_DISPLAY, EGL_EXTENSIONS) : nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    bool initialised = false;
    // terminate and releaseThread are required up front, so nothing is opened that could not be
    // closed again.
    if (getProc && initialise && terminate && releaseThread && extensions &&
        std::strstr(extensions, "EGL_EXT_platform_base") &&
        std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        const auto platformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProc("eglGetPlatformDisplayEXT"));
        if (platformDisplay)
            display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        initialised = display != EGL_NO_DISPLAY && initialise(display, nullptr, nullptr) == EGL_TRUE;
    }
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Returns at once if Release came first.
        _wake.wait(lock, [this] { return _released; });
    }
    // The library goes last, since these function pointers lead into it.
    if (initialised) terminate(display);
    if (releaseThread) releaseThread();
    dlclose(egl);
}

}  // namespace app
