/*
 * Changes the process's SIGXFSZ disposition from default to ignored, and does nothing where the
 * signal is undefined or the disposition can't be read.
 */
#include "platform/core/FileSizeSignal.h"

#include <signal.h>

namespace engine {

void IgnoreFileSizeSignal() {
#if defined(SIGXFSZ)
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
#endif
}

}  // namespace engine
