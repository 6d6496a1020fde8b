#pragma once

// glvnd's libGL exports the 3.3 core entry points on Linux, so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
