// OpenGL 1.1 and GLU, for the renderer's sources only. Windows' headers must come first there.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <GL/gl.h>
#include <GL/glu.h>
