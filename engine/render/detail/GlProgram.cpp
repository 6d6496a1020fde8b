/*
 * Turns shader sources into linked GL programs and looks up their uniforms, and holds the sources
 * themselves. Each stage is compiled from the dialect prefix, a block of defines and the source,
 * so one source yields many variants. The prefix is shared state: the dialect has to be chosen
 * before a program is built, with a GL context current. A failed compile or link is logged and
 * gives id 0, and locating uniforms accepts that id.
 */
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

// Read at each compile, so changing it affects only programs built afterwards.
const char* prefix = corePrefix;

// Returns a shader the caller must delete, or 0 after logging the driver's message under the given
// name.
GLuint Compile(const char* name, GLenum kind, const char* defines, const char* source) {
    GLuint shader = glCreateShader(kind);
    // GL joins the three strings in this order. The version line has to come first, and the
    // defines must precede the source that tests them.
    const char* parts[] = {prefix, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so a driver that reports no log still leaves a valid empty
    // string.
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

// Both stages get the same defines, so the outputs and inputs they share can be switched together.
// The caller owns the returned program.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    const std::string& defines) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, defines.c_str(), vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, defines.c_str(), fragmentSource);
    // Both stages have been compiled by now, so errors in both reach the log at once. The one that
    // succeeded, if any, is freed here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them along with the program, so
    // nothing else has to track them.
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

// Looks every name up once, so that setting a uniform while drawing needs no search by string.
Program Program::Located(GLuint id) {
    // The name at position i fills slot i of locations, so this order has to match the indices
    // used to look uniforms up.
    static constexpr std::array<const char*, uniformCount> names = {
        "uViewProjection", "uInverseViewProjection",
        "uZenith",         "uHorizon",
        "uGround",         "uLightDirection",
        "uLightColor",     "uAmbientSky",
        "uAmbientGround",  "uTexture",
        "uShadowMatrix",   "uShadowMap",
        "uShadowTexel",    "uEye",
        "uFogColor",       "uFog",
        "uNoise",          "uCameraRight",
        "uCameraUp",       "uCore",
        "uMatrix"};
    Program program;
    program.id = id;
    // GL also reports -1 for a name the program doesn't use, and ignores values set at -1. A pass
    // can therefore set a uniform that a variant has compiled out.
    program.locations.fill(-1);
    if (!id) return program;
    for (std::size_t i = 0; i < names.size(); i++) program.locations[i] = glGetUniformLocation(id, names[i]);
    return program;
}

// One line for each set bit: lit and fog together give "#define LIT" and "#define FOG", each
// ending in a newline so the source starts on its own line. No bits give an empty string.
std::string MeshFeatureDefines(int features) {
    static constexpr std::pair<int, const char*> names[] = {
        {MeshFeature::lit, "LIT"},     {MeshFeature::textured, "TEXTURED"},
        {MeshFeature::grain, "GRAIN"}, {MeshFeature::shadows, "SHADOWS"},
        {MeshFeature::fog, "FOG"},     {MeshFeature::cutout, "CUTOUT"}};
    std::string defines;
    for (const auto& [bit, name] : names)
        if (features & bit) defines += std::string("#define ") + name + "\n";
    return defines;
}

// The mesh shader lights by the sun with soft shadows and by a sky-and-ground ambient, mottles
// ground with a world-fixed noise and fades into fog with distance. Each of these is a #define
// (MeshFeature) rather than a uniform switch: software GL runs both sides of every branch, so
// with switches every pixel would pay for every feature.
const char* const meshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSurface;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
out float vGrain;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = mat3(iModel) * aNormal;
    vColor = iColor;
    vUv = aUv;
    vWorld = world.xyz;
    vGrain = iSurface.x;
}
)";

// Order matters: texture and grain change the surface colour, light multiplies it, and fog covers
// the lit result. Sunlit moves the point 0.04 to 0.16 along its normal, more as the surface turns
// from the sun, so it doesn't shadow itself; points outside the map count as lit. SHADOWS acts
// only together with LIT. Grain swings brightness around noise 0.5: grain 0.2 and noise 1 give a
// factor of 1.1. Fog from 10 to 50 with density 0.8 mixes in 0.4 at distance 30.
const char* const meshFragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
in float vGrain;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2D uTexture;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, density; density 0 is no fog
uniform sampler2D uNoise;  // tiling value noise in 0..1
out vec4 fragColor;

#ifdef SHADOWS
// The share of sunlight reaching this point: four filtered taps around it.
float Sunlit(vec3 n) {
    float slope = 1.0 - max(dot(n, -uLightDirection), 0.0);
    vec4 p = uShadowMatrix * vec4(vWorld + n * (0.04 + 0.12 * slope), 1.0);
    vec3 q = p.xyz / p.w;
    if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
    float d = uShadowTexel * 1.5;
    float sum = texture(uShadowMap, vec3(q.xy + vec2(-d, -d * 0.5), q.z));
    sum += texture(uShadowMap, vec3(q.xy + vec2(d, d * 0.5), q.z));
    sum += texture(uShadowMap, vec3(q.xy + vec2(-d * 0.5, d), q.z));
    sum += texture(uShadowMap, vec3(q.xy + vec2(d * 0.5, -d), q.z));
    return sum * 0.25;
}
#endif

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef GRAIN
    if (vGrain > 0.0) {
        float n = texture(uNoise, vWorld.xz * 0.021).r * 0.6 + texture(uNoise, vWorld.xz * 0.11).r * 0.4;
        color.rgb *= 1.0 + vGrain * (n - 0.5) * 1.0;
        color.rgb = mix(color.rgb, color.rgb * vec3(1.06, 1.03, 0.9), vGrain * smoothstep(0.55, 0.8, n));
    }
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
#ifdef SHADOWS
    if (diffuse > 0.0) diffuse *= Sunlit(n);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color.rgb *= ambient + diffuse * uLightColor;
#endif
    // Only see-through and pictured things can be clear; opaque ones keep the GL's early depth write.
#ifdef CUTOUT
    if (color.a < 0.004) discard;
#endif
#ifdef FOG
    float f = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)) * uFog.z;
    color.rgb = mix(color.rgb, uFogColor, f);
#endif
    fragColor = color;
}
)";

// Depth only, from the sun, for the shadow map.
const char* const shadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Writes no colour; the depth the shadow map needs comes from the rasteriser.
const char* const shadowFragmentShader = R"(
void main() {
}
)";

// A sky behind everything: one triangle over the screen at the far plane.
const char* const skyVertexShader = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes, and the line between them is the view
// direction, which works for perspective and orthographic cameras alike. Upwards the colour
// reaches the zenith's at a height of 0.75; downwards it reaches the ground's by 0.25, so the
// lower blend is much tighter.
const char* const skyFragmentShader = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = direction.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, pow(smoothstep(0.0, 0.75, up), 0.7))
                           : mix(uHorizon, uGround, smoothstep(0.0, 0.25, -up));
    fragColor = vec4(color, 1.0);
}
)";

// Particles: soft round spots with a brighter core; their colour carries the fade.
const char* const billboardVertexShader = R"(
layout(location = 0) in vec2 aCorner;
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

// r runs from 0 in the middle to 1 at the middle of each side, so the square's corners are
// discarded. Opacity is full up to 0.45 and fades to nothing at the rim; the bright core ends at
// 0.55. With uCore 0 the colour is left as it came.
const char* const billboardFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
uniform float uCore;  // how much brighter the middle is
out vec4 fragColor;
void main() {
    float r = length(vUv - 0.5) * 2.0;
    if (r >= 1.0) discard;
    float edge = 1.0 - smoothstep(0.45, 1.0, r);
    float core = 1.0 - smoothstep(0.0, 0.55, r);
    vec3 color = vColor.rgb + (vec3(1.0) - vColor.rgb) * core * uCore;
    fragColor = vec4(color, vColor.a * edge);
}
)";

// Positions arrive already placed in the screen or the world, so one matrix serves a whole batch
// of elements from different canvases.
const char* const uiVertexShader = R"(
layout(location = 0) in vec3 aPosition;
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

// With the white texture the vertex colour passes unchanged, so plain panels, pictures and text
// share one program. Pixels with almost no alpha are dropped instead of blended.
const char* const uiFragmentShader = R"(
in vec2 vUv;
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
