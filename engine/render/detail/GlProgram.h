#pragma once

#include <string>

#include "detail/Gl.h"

namespace engine::detail {

// A linked shader program; 0 when compiling or linking failed (the log says why).
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

extern const char* const meshVertexShader;
extern const char* const meshFragmentShader;
extern const char* const billboardVertexShader;
extern const char* const billboardFragmentShader;
extern const char* const uiVertexShader;
extern const char* const uiFragmentShader;

}  // namespace engine::detail
