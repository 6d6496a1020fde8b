#pragma once

#include <string>

#include "detail/Gl.h"
#include "engine/Window.h"

namespace engine::detail {

// Chooses the #version line (and, for ES, the precisions) put before every shader built from now
// on; the renderer calls it once its context is made. Shader sources start without a #version.
void UseShaderDialect(Window::GlApi api);

// A linked shader program; 0 when compiling or linking failed (the log says why).
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

extern const char* const meshVertexShader;
extern const char* const meshFragmentShader;
extern const char* const shadowVertexShader;
extern const char* const shadowFragmentShader;
extern const char* const skyVertexShader;
extern const char* const skyFragmentShader;
extern const char* const billboardVertexShader;
extern const char* const billboardFragmentShader;
extern const char* const uiVertexShader;
extern const char* const uiFragmentShader;

}  // namespace engine::detail
