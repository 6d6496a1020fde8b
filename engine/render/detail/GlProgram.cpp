#include "detail/GlProgram.h"

#include <vector>

#include "engine/Debug.h"

namespace engine::detail {
namespace {

// Every shader is written once, in the subset both dialects share; only this first line differs.
// ES has no default float precision in fragment shaders and none at all for the shadow and 3D
// samplers, so it names them; highp keeps the two paths' pictures alike.
constexpr const char* corePrefix = "#version 330 core\n";
constexpr const char* esPrefix =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler3D;\n"
    "precision highp samplerCube;\n"
    "precision highp sampler2DShadow;\n"
    "precision highp sampler2DArray;\n";

const char* prefix = corePrefix;

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Debug::LogError(std::string("Renderer: shader ") + name + " did not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

void UseShaderDialect(Window::GlApi api) {
    prefix = api == Window::GlApi::Es ? esPrefix : corePrefix;
}

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Debug::LogError(std::string("Renderer: program ") + name + " did not link: " + log);
    glDeleteProgram(program);
    return 0;
}

const char* const meshVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vNormal = mat3(iModel) * aNormal;
    vColor = iColor;
    vUv = aUv;
}
)";

const char* const meshFragmentShader = R"(in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform int uLit;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uTextured == 1) color *= texture(uTexture, vUv);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        color.rgb *= uAmbient + diffuse * uLightColor;
    }
    if (color.a < 0.004) discard;
    fragColor = color;
}
)";

const char* const billboardVertexShader = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec3 world = iCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vColor = iColor;
    vUv = aCorner + 0.5;
}
)";

const char* const billboardFragmentShader = R"(in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.35, 0.5, length(vUv - 0.5));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

const char* const uiVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const uiFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    if (color.a < 0.004) discard;
    fragColor = color;
}
)";

}  // namespace engine::detail
