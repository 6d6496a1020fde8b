#pragma once

// What lets a pass skip an instance on the CPU: the sphere round its mesh in the world and the
// volume a pass draws into. Software GL runs every instance's vertices through one thread, seen or
// not, so what lies wholly outside is never sent.

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace engine::detail {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0;
};

// The sphere round a mesh whose vertices lie within `radius` of its origin, placed by `model`.
Sphere WorldBounds(const glm::mat4& model, float radius);

// The volume a view and projection draws into (-w..w on every axis in clip space).
class ClipVolume {
public:
    explicit ClipVolume(const glm::mat4& viewProjection);
    // True when no part of the sphere can be drawn.
    bool Excludes(const Sphere& sphere) const;

private:
    std::array<glm::vec4, 6> planes{};  // inward, normalised: dot(normal, p) + w >= 0 inside
};

// A box on screen in pixels from the bottom left, as glScissor takes it: [x0, x1) x [y0, y1).
struct ScreenBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const ScreenBox&) const = default;
};

// The screen box (clipped to a width x height view) within which the shadow `caster` throws along
// `light` can fall on surfaces between heights `low` and `high`, widened by `spread` in the
// world for the shadow's soft edge; the caster itself is inside too. The whole view when the box
// reaches behind the camera or the light does not come down.
ScreenBox ShadowFootprint(const glm::mat4& viewProjection, int width, int height, const Sphere& caster,
                          glm::vec3 light, float low, float high, float spread);

// A view cut into square tiles of `tile` pixels, split into the rectangles of tiles that some box
// touches and the rectangles of the rest: together they cover the view once. Rows of tiles are cut
// into runs, and runs that repeat on the rows above join them.
struct TileSplit {
    std::vector<ScreenBox> touched, untouched;
};
TileSplit SplitIntoTiles(int width, int height, int tile, const std::vector<ScreenBox>& boxes);

// The sun's view and projection for the shadow map, fitted around what the camera sees.
glm::mat4 FitSunView(const glm::mat4& inverseViewProjection, glm::vec3 lightDirection, float reach,
                     float casterHeight, int mapSize);

}  // namespace engine::detail
