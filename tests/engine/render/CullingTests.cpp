#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "detail/Culling.h"

using namespace engine;
using detail::ClipVolume;
using detail::WorldBounds;

namespace {

constexpr float cubeRadius = 0.8661f;

struct CullCase {
    std::string name;
    glm::mat4 model;
    bool inView, inSunBox;
};

// A camera 10 m up looking down the field, the sun behind it shining down at 45 degrees.
TEST(CullingTest, SkipsOnlyWhatLiesWhollyOutsideEachPass) {
    glm::mat4 view = glm::lookAtLH(glm::vec3(0, 10, 0), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
    glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f) * view;
    glm::vec3 light = glm::normalize(glm::vec3(0, -1, 1));
    glm::mat4 sun = detail::FitSunView(glm::inverse(viewProjection), light, 150.0f, 12.0f, 2048);
    const ClipVolume seen(viewProjection), sunBox(sun);

    auto at = [](glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
        return glm::scale(glm::translate(glm::mat4(1), position), scale);
    };
    const CullCase cases[] = {
        {"in front", at({0, 0, 20}), true, true},
        {"far behind the camera", at({0, 0, -200}), false, false},
        // Its centre is out of view, its end reaches in.
        {"across the left edge", at({-27, 0, 20}, {6, 1, 1}), true, true},
        {"ground centred behind, reaching ahead", at({0, 0, -60}, {150, 1, 150}), true, true},
        // Above and behind the camera, its shadow falls on the ground at z 15 in view.
        {"caster behind the camera", at(glm::vec3(0, 0, 15) - 20.0f * light), false, true},
        {"far to the side", at({500, 0, 20}), false, false},
    };
    for (const CullCase& c : cases) {
        detail::Sphere bounds = WorldBounds(c.model, cubeRadius);
        EXPECT_EQ(!seen.Excludes(bounds), c.inView) << c.name;
        EXPECT_EQ(!sunBox.Excludes(bounds), c.inSunBox) << c.name;
    }
}

}  // namespace
