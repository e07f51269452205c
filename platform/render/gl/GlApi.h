#pragma once

// WebGL 2 is OpenGL ES 3.0, whose functions the browser build links directly; the desktop and
// the headless context load OpenGL 3.3 through epoxy. The renderer only calls what both share.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
