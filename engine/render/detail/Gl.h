#pragma once

// The renderer calls only what OpenGL 3.3 core and OpenGL ES 3.0 share, by their plain names.
// On Linux glvnd's libGL exports those entry points and sends each call to whichever context is
// current, desktop or ES (GLX or EGL alike), so no loader is needed; a phone build takes the same
// names from the GLES 3 header and libGLESv3.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
