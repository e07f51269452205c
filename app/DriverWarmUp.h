#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace app {

// Loads the GL driver on a thread of its own while the main thread reads the game's data and
// connects to the display: on Mesa the driver's libraries (LLVM among them) take tens of
// milliseconds to load and relocate. A surfaceless EGL display is opened only to have them
// loaded, and held until the window's own context exists, since closing it would unload them.
class DriverWarmUp {
public:
    DriverWarmUp() : _thread([this] { Run(); }) {}
    ~DriverWarmUp() { Release(); }
    DriverWarmUp(const DriverWarmUp&) = delete;
    DriverWarmUp& operator=(const DriverWarmUp&) = delete;

    // The window has its context: the warm-up's display goes.
    void Release();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::thread _thread;
};

}  // namespace app
