#pragma once

namespace engine {

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default is to kill the process; ignored, the
// write fails with EFBIG and is reported like any other failed write. Called before the first
// file the game writes (the log, a save) is opened. A handler someone else installed is left
// alone.
void IgnoreFileSizeSignal();

}  // namespace engine
