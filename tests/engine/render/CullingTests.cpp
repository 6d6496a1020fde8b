#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Every pixel of the view lies in exactly one rectangle of the split, and every pixel of a box
// in a touched one.
TEST(CullingTest, TileSplitCoversTheViewOnceAndEveryBoxInTouchedTiles) {
    using detail::ScreenBox;
    struct SplitCase {
        std::string name;
        std::vector<ScreenBox> boxes;
        std::size_t touched;  // rectangles
    };
    const SplitCase cases[] = {
        {"no boxes", {}, 0},
        {"one in the middle", {{100, 70, 140, 90}}, 1},
        {"two apart on one row", {{0, 0, 10, 10}, {250, 5, 260, 15}}, 2},
        // Rows of the same runs join into one rectangle; the cut tile at the edge counts whole.
        {"a column to the top edge", {{130, 0, 140, 200}}, 1},
        {"empty and outside", {{50, 50, 50, 80}, {400, 300, 500, 400}}, 0},
    };
    const int width = 300, height = 200, tile = 64;
    for (const SplitCase& c : cases) {
        detail::TileSplit split = detail::SplitIntoTiles(width, height, tile, c.boxes);
        EXPECT_EQ(split.touched.size(), c.touched) << c.name;
        std::vector<int> cover(width * height, 0);
        std::vector<char> touched(width * height, 0);
        for (bool isTouched : {false, true})
            for (const ScreenBox& box : isTouched ? split.touched : split.untouched)
                for (int y = box.y0; y < box.y1; y++)
                    for (int x = box.x0; x < box.x1; x++) {
                        cover[y * width + x]++;
                        touched[y * width + x] = isTouched;
                    }
        EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), width * height) << c.name;
        for (const ScreenBox& box : c.boxes)
            for (int y = std::max(0, box.y0); y < std::min(height, box.y1); y++)
                for (int x = std::max(0, box.x0); x < std::min(width, box.x1); x++)
                    ASSERT_TRUE(touched[y * width + x]) << c.name << " at " << x << ", " << y;
    }
}

// The box holds the caster and where its shadow falls on the ground; what it cannot bound on
// screen is the whole view.
TEST(CullingTest, ShadowFootprintHoldsTheCasterAndItsShadow) {
    glm::mat4 view = glm::lookAtLH(glm::vec3(0, 10, 0), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
    glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f) * view;
    const int width = 1280, height = 720;
    glm::vec3 light = glm::normalize(glm::vec3(0.3f, -1, 0.5f));
    auto pixel = [&](glm::vec3 world) {
        glm::vec4 clip = viewProjection * glm::vec4(world, 1);
        return glm::vec2((clip.x / clip.w * 0.5f + 0.5f) * width, (clip.y / clip.w * 0.5f + 0.5f) * height);
    };
    auto holds = [](const detail::ScreenBox& box, glm::vec2 p) {
        return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
    };
    const detail::Sphere caster{{2, 3, 25}, 1};
    detail::ScreenBox box =
        detail::ShadowFootprint(viewProjection, width, height, caster, light, -1, 0, 0.2f);
    EXPECT_TRUE(holds(box, pixel(caster.centre)));
    EXPECT_TRUE(holds(box, pixel(caster.centre + light * (3 / -light.y))));
    EXPECT_LT((box.x1 - box.x0) * (box.y1 - box.y0), width * height / 10) << "a small part of the view";

    const detail::ScreenBox whole{0, 0, width, height};
    EXPECT_EQ(detail::ShadowFootprint(viewProjection, width, height, {{0, 3, -5}, 1}, light, -1, 0, 0.2f),
              whole)
        << "behind the camera";
    EXPECT_EQ(detail::ShadowFootprint(viewProjection, width, height, caster, glm::vec3(1, 0, 0), -1, 0, 0.2f),
              whole)
        << "a light along the ground";
}

}  // namespace
