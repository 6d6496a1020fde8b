#include <gtest/gtest.h>

#include "GameWindow.h"

namespace Varnholt {
namespace {

struct FitCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    GameWindow::Size expected;
};

// A window wider or taller than the screen puts its edge buttons (settings, leaderboard, the ad
// ticket button) out of reach: on a small screen it shrinks, keeping its shape.
TEST(WindowFitTest, WindowKeepsItsShapeAndFitsTheScreen) {
    const FitCase cases[] = {
        {"large screen keeps the design", 1920, 1080, {1280, 720}},
        {"exact fit keeps the design", 1280, 720, {1280, 720}},
        {"4:3 screen is bound by its width", 1024, 768, {1024, 576}},
        {"short wide screen is bound by its height", 1366, 600, {1066, 600}},
        {"narrow but tall screen", 800, 1280, {800, 450}},
        {"unknown area keeps the design", 0, 0, {1280, 720}},
        {"a tiny screen still gets a window", 1, 1, {1, 1}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow::Size size = GameWindow::FitWindow(c.screenWidth, c.screenHeight);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

}  // namespace
}  // namespace Varnholt
