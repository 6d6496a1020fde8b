/*
 * Pins down the edge cases of the shared helpers: time text, trimming, rate of fire, clamped
 * 32-bit arithmetic, rounding and the test for a pointer over the interface. The number helpers
 * run from tables or single checks that include values no 32-bit integer can hold. The pointer
 * tests build a small canvas, move an injected pointer and step the engine before asking what lies
 * under it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Screen.h"
#include "engine/UI.h"
#include "foundation/Utilities.h"

using namespace Varnholt;

namespace {

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

struct TimeCase {
    const char* name;
    double seconds;
    const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << c.name;
}

class TimeFormatTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeFormatTest, WritesHoursMinutesSeconds) {
    EXPECT_EQ(Utilities::SecondsToTimeFormat(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeFormatTest,
    ::testing::Values(TimeCase{"Zero", 0, "0:0:0"}, TimeCase{"UnderAMinute", 59, "0:0:59"},
                      TimeCase{"OneHour", 3600, "1:0:0"}, TimeCase{"NoLeadingZeros", 3725, "1:2:5"},
                      TimeCase{"LastSecondOfADay", 86399, "23:59:59"},
                      TimeCase{"HoursDoNotWrapIntoDays", 90061, "25:1:1"},
                      // A fraction that rounds up carries into the minutes instead of showing :60.
                      TimeCase{"FractionRoundsIntoTheNextMinute", 59.6, "0:1:0"},
                      TimeCase{"FractionRoundsIntoTheNextHour", 3599.7, "1:0:0"},
                      TimeCase{"HalfRoundsToEvenDown", 2.5, "0:0:2"},
                      TimeCase{"HalfRoundsToEvenUp", 3.5, "0:0:4"}, TimeCase{"NegativeIsZero", -5, "0:0:0"},
                      TimeCase{"NotANumberIsZero", std::nan(""), "0:0:0"},
                      TimeCase{"HugeIsClampedNotCast", 1e300, "596523:14:7"},
                      TimeCase{"InfinityIsClamped", std::numeric_limits<double>::infinity(), "596523:14:7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Record readers reject blank names; the pools' look-ups trim names, form feed and vertical tab too.
TEST(BlankTextTest, BlanksAndWhiteSpaceAreTheTwoSetsTheReadersUse) {
    EXPECT_TRUE(Utilities::IsBlank(""));
    EXPECT_TRUE(Utilities::IsBlank(" \t\r\n"));
    EXPECT_FALSE(Utilities::IsBlank(" a "));
    // Form feed is not a blank for IsBlank and TrimBlanks, which therefore leave it in place;
    // Trimmed removes it.
    EXPECT_FALSE(Utilities::IsBlank("\f"));
    EXPECT_EQ(Utilities::TrimBlanks("\t 12 \n"), "12");
    EXPECT_EQ(Utilities::TrimBlanks("\f12"), "\f12");
    EXPECT_EQ(Utilities::TrimBlanks(" \r\n"), "");
    EXPECT_EQ(Utilities::Trimmed("\v\f Tank_0 \t"), "Tank_0");
    // Only the ends are trimmed; the space inside stays.
    EXPECT_EQ(Utilities::Trimmed("a b"), "a b");
    EXPECT_EQ(Utilities::Trimmed("\f\v"), "");
}

TEST(RateOfFireTest, SecondsBetweenShots) {
    // The argument is shots per minute, so 60 / 150 = 0.4 s between shots. A rate of 0 gives
    // infinity, a wait that never ends.
    EXPECT_FLOAT_EQ(Utilities::CalculateRateOfFire(150), 0.4f);
    EXPECT_EQ(Utilities::CalculateRateOfFire(60), 1.0f);
    EXPECT_EQ(Utilities::CalculateRateOfFire(0), std::numeric_limits<float>::infinity());
}

struct ClampCase {
    const char* name;
    std::int32_t a;
    std::int32_t b;
    std::int32_t sum;
    std::int32_t difference;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.name;
}

class SaturatingTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SaturatingTest, CountersClampAtThe32BitEnds) {
    EXPECT_EQ(Utilities::SaturatingAdd(GetParam().a, GetParam().b), GetParam().sum);
    EXPECT_EQ(Utilities::SaturatingSubtract(GetParam().a, GetParam().b), GetParam().difference);
}

// Each row checks both operations on the same pair. Negating the minimum does not fit in 32 bits,
// so 0 - Min32 has to clamp to Max32 and cannot be computed as 0 + (-Min32).
INSTANTIATE_TEST_SUITE_P(Table, SaturatingTest,
                         ::testing::Values(ClampCase{"Ordinary", 500, 50, 550, 450},
                                           ClampCase{"TopSaturates", Max32 - 10, 100, Max32, Max32 - 110},
                                           ClampCase{"BottomSaturates", Min32 + 10, -100, Min32, Min32 + 110},
                                           ClampCase{"SubtractingTheMinimum", 0, Min32, Min32, Max32},
                                           ClampCase{"BothEnds", Max32, Max32, Max32, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundToInt32Test, HalvesToEvenAndNeverCastsOutOfRange) {
    EXPECT_EQ(Utilities::RoundToInt32(2.5), 2);
    EXPECT_EQ(Utilities::RoundToInt32(3.5), 4);
    EXPECT_EQ(Utilities::RoundToInt32(-2.5), -2);
    EXPECT_EQ(Utilities::RoundToInt32(2.4999), 2);
    // Rounds to the nearest integer; cutting off the fraction would give 0.
    EXPECT_EQ(Utilities::RoundToInt32(-0.6), -1);
    // The float nearest to INT32_MAX is 2^31, one past it.
    EXPECT_EQ(Utilities::RoundToInt32(static_cast<float>(Max32)), Max32);
    EXPECT_EQ(Utilities::RoundToInt32(1e10), Max32);
    EXPECT_EQ(Utilities::RoundToInt32(-1e10), Min32);
    // NaN has no nearest integer and converting it directly would be undefined, so it becomes 0.
    EXPECT_EQ(Utilities::RoundToInt32(std::nan("")), 0);
}

// An 800 x 600 screen at one unit per pixel: a slot list (100, 0) 400 x 100 holding one slot
// (0, 0) 100 x 100 at its left end.
class PointerOverUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Screen::SetSize(800, 600);
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        // Keeps one canvas unit equal to one pixel, so the pointer positions in the test can be
        // compared directly with the box sizes.
        canvasObject->AddComponent<engine::Canvas>()->scaleMode =
            engine::Canvas::ScaleMode::ConstantPixelSize;
        eventSystem = engine::GameObject::Create("EventSystem");
        eventSystem->AddComponent<engine::EventSystem>();
        list = Box("SlotList", canvasObject, 100, 0, 400, 100);
        slot = Box("Slot", list, 0, 0, 100, 100);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        // The screen size outlives the engine reset, so it is put back for the tests that follow.
        engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
    }

    static engine::GameObject* Box(const char* name, engine::GameObject* parent, float x, float y,
                                   float width, float height) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // With anchors and pivot at zero, x and y place the box's lower left corner relative to
        // that of its parent. The slot at (0, 0) in the list therefore starts at x = 100 on
        // screen.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {width, height};
        // The image is what the pointer hits; switching it off later takes the box itself out of
        // the test.
        object->AddComponent<engine::Image>();
        return object;
    }
    static void MovePointer(float x, float y) {
        engine::Input::InjectPointerMove({x, y});
        // The injected move is taken in by the next step, so a question asked before it would
        // still see the old position.
        engine::Runtime::Step(1.0f / 60.0f);
    }

    engine::GameObject* eventSystem = nullptr;
    engine::GameObject* list = nullptr;
    engine::GameObject* slot = nullptr;
};

TEST_F(PointerOverUITest, TellsAnyElementFromTheTargetItself) {
    // Outside the list, which covers x from 100 to 500 and y from 0 to 100.
    MovePointer(400, 300);
    EXPECT_FALSE(Utilities::IsPointerOverUIObject());
    EXPECT_FALSE(Utilities::IsPointerOverUIObject(list));

    MovePointer(150, 50);  // over the slot, inside the list
    EXPECT_TRUE(Utilities::IsPointerOverUIObject());
    EXPECT_TRUE(Utilities::IsPointerOverUIObject(slot));
    // The list's own image lies under the pointer too, so it counts although the slot is drawn on
    // top of it.
    EXPECT_TRUE(Utilities::IsPointerOverUIObject(list));

    MovePointer(300, 50);  // over the list only
    EXPECT_TRUE(Utilities::IsPointerOverUIObject(list));
    EXPECT_FALSE(Utilities::IsPointerOverUIObject(slot));

    // The list's image off: a hit on its child no longer counts as the list itself.
    list->GetComponent<engine::Image>()->SetEnabled(false);
    MovePointer(150, 50);
    EXPECT_FALSE(Utilities::IsPointerOverUIObject(list));
    EXPECT_TRUE(Utilities::IsPointerOverUIObject(slot));
    // An explicit null target matches nothing, even with the pointer over the slot. It is not the
    // same as leaving the argument out.
    EXPECT_FALSE(Utilities::IsPointerOverUIObject(nullptr));

    // The pointer is still over the slot, so the false below comes from the missing event system
    // alone.
    eventSystem->SetActive(false);
    EXPECT_FALSE(Utilities::IsPointerOverUIObject());
}

}  // namespace
