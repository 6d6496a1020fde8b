#pragma once

#include <array>
#include <string>

#include "detail/Gl.h"
#include "engine/Window.h"

namespace engine::detail {

// Chooses the #version line (and, for ES, the precisions) put before every shader built from now
// on; the renderer calls it once its context is made. Shader sources start without a #version.
void UseShaderDialect(Window::GlApi api);

// A linked shader program; 0 when compiling or linking failed (the log says why). `defines` go
// between the #version line and each source.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    const std::string& defines = "");

// What a mesh draw's shader does, as bits of one number: each mix is a program of its own.
namespace MeshFeature {
constexpr int lit = 1;
constexpr int textured = 2;
constexpr int grain = 4;    // mottled by the world-fixed noise
constexpr int shadows = 8;  // the sun's shadow map is sampled (lit only)
constexpr int fog = 16;
constexpr int cutout = 32;  // nearly clear pixels are dropped (see-through or pictured draws)
constexpr int count = 64;
}  // namespace MeshFeature
// The #define lines that select `features` in the mesh shader.
std::string MeshFeatureDefines(int features);

// Every uniform the shaders below declare. A program keeps their locations, asked once after
// linking: asking by name on every draw is a string search inside the driver.
enum class Uniform {
    ViewProjection,
    InverseViewProjection,
    Zenith,
    Horizon,
    Ground,
    LightDirection,
    LightColor,
    AmbientSky,
    AmbientGround,
    Texture,
    ShadowMatrix,
    ShadowMap,
    ShadowTexel,
    Eye,
    FogColor,
    Fog,
    Noise,
    CameraRight,
    CameraUp,
    Core,
    Matrix,
};
constexpr int uniformCount = static_cast<int>(Uniform::Matrix) + 1;

struct Program {
    GLuint id = 0;
    std::array<GLint, uniformCount> locations{};  // -1 for one the program does not use

    // The program with its uniforms located; id 0 stays empty.
    static Program Located(GLuint id);
    GLint operator[](Uniform uniform) const { return locations[static_cast<std::size_t>(uniform)]; }
};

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
