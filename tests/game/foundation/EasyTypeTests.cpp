/*
 * Checks the easing curves against independent double-precision formulas, both called directly and
 * through the lookup by LerpType. One table pairs a curve's enumerator and function with its
 * expected formula, and it feeds the parameterised test as well as the check of the end values.
 * Separate cases cover enumerator values without a curve and the points where the elastic formulas
 * divide by zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/EasyType.h"

using namespace Varnholt;

namespace {

// Expected values come from the textbook forms of the curves (computed in double), written
// differently from the game's code so a slip in either shows up.
struct CurveCase {
    const char* name;
    LerpType type;
    // The game's function, called directly; the lookup through the type must give the same result.
    float (*curve)(float);
    std::function<double(double)> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

// The game's elastic formulas; at their poles the continuous limit.
double InElastic(double t) {
    // Near zero sin(25t) is about 25t, so 0.04 / t * sin(25t) tends to 1 and the whole expression
    // to -1 + 1 = 0.
    return t == 0 ? 0 : (0.04 - 0.04 / t) * std::sin(25 * t) + 1;
}
double OutElastic(double t) {
    // With t - 1 cancelled, the limit at 1 is 0.04 * 25 = 1.
    return t == 1 ? 1 : 0.04 * t / (t - 1) * std::sin(25 * (t - 1));
}
double InOutElastic(double t) {
    double u = t - 0.5;
    // Both halves meet here: 0.01 * 50 = 0.5 from the left, and -0.5 + 1 = 0.5 from the right.
    if (u == 0) return 0.5;
    return u < 0 ? (0.02 + 0.01 / u) * std::sin(50 * u) : (0.02 - 0.01 / u) * std::sin(50 * u) + 1;
}

// A curve is tested through its row here, so a new one needs a row. The in-out formulas change
// halves at 0.5, where both give the same value: 2 * 0.25 and 1 - 1 / 2 for the quadratic.
const std::vector<CurveCase> curves = {
    {"Liner", LerpType::Liner, EasyType::Liner, [](double t) { return t; }},
    {"EaseInQuad", LerpType::EaseInQuad, EasyType::EaseInQuad, [](double t) { return t * t; }},
    {"EaseOutQuad", LerpType::EaseOutQuad, EasyType::EaseOutQuad,
     [](double t) { return 1 - (1 - t) * (1 - t); }},
    {"EaseInOutQuad", LerpType::EaseInOutQuad, EasyType::EaseInOutQuad,
     [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {"EaseInCubic", LerpType::EaseInCubic, EasyType::EaseInCubic, [](double t) { return t * t * t; }},
    {"EaseOutCubic", LerpType::EaseOutCubic, EasyType::EaseOutCubic,
     [](double t) { return 1 - std::pow(1 - t, 3); }},
    {"EaseInOutCubic", LerpType::EaseInOutCubic, EasyType::EaseInOutCubic,
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {"EaseInQuart", LerpType::EaseInQuart, EasyType::EaseInQuart, [](double t) { return std::pow(t, 4); }},
    {"EaseOutQuart", LerpType::EaseOutQuart, EasyType::EaseOutQuart,
     [](double t) { return 1 - std::pow(1 - t, 4); }},
    {"EaseInOutQuart", LerpType::EaseInOutQuart, EasyType::EaseInOutQuart,
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {"EaseInQuint", LerpType::EaseInQuint, EasyType::EaseInQuint, [](double t) { return std::pow(t, 5); }},
    {"EaseOutQuint", LerpType::EaseOutQuint, EasyType::EaseOutQuint,
     [](double t) { return 1 - std::pow(1 - t, 5); }},
    {"EaseInOutQuint", LerpType::EaseInOutQuint, EasyType::EaseInOutQuint,
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {"EaseInElastic", LerpType::EaseInElastic, EasyType::EaseInElastic, InElastic},
    {"EaseOutElastic", LerpType::EaseOutElastic, EasyType::EaseOutElastic, OutElastic},
    {"EaseInOutElastic", LerpType::EaseInOutElastic, EasyType::EaseInOutElastic, InOutElastic},
};

class EasingCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Points inside [0, 1], the in-out switch at 0.5, the elastic poles, and t beyond both ends
// (the last step of an animation can pass 1; nothing clamps).
TEST_P(EasingCurveTest, MatchesTheFormulaOverAndBeyondTheUnitRange) {
    const CurveCase& c = GetParam();
    for (float t :
         {0.0f, 0.1f, 0.25f, 0.4f, 0.49f, 0.5f, 0.51f, 0.6f, 0.75f, 0.9f, 1.0f, 1.25f, 2.0f, -0.5f}) {
        // Widening the float keeps its rounding, so both sides are evaluated at exactly the same
        // t.
        double expected = c.expected(static_cast<double>(t));
        float direct = c.curve(t);
        // The tolerance is absolute up to 1 and relative beyond it: EaseInQuint at 2 is 32 and may
        // differ by 6.4e-5.
        EXPECT_NEAR(direct, expected, 2e-6 * std::max(1.0, std::fabs(expected))) << "t = " << t;
        // Exact equality, because the lookup should end in the same function with the same
        // argument.
        EXPECT_EQ(EasyType::MatchedLerpType(c.type, t), direct) << "t = " << t;
    }
}

// Row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(AllSixteen, EasingCurveTest, ::testing::ValuesIn(curves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EasingCurveEdgeTest, PolynomialCurvesPinTheirEnds) {
    for (const CurveCase& c : curves) {
        // Skips the elastic curves by order, which relies on no polynomial enumerator coming after
        // EaseInElastic.
        if (c.type >= LerpType::EaseInElastic) continue;
        EXPECT_EQ(c.curve(0), 0.0f) << c.name;
        EXPECT_EQ(c.curve(1), 1.0f) << c.name;
    }
    for (auto curve : {EasyType::EaseInOutQuad, EasyType::EaseInOutCubic, EasyType::EaseInOutQuart,
                       EasyType::EaseInOutQuint})
        EXPECT_EQ(curve(0.5f), 0.5f);
    EXPECT_EQ(EasyType::EaseOutQuad(0.5f), 0.75f);
    // 1 - 0.5^4 is 0.9375, which a float holds exactly, so no tolerance is needed.
    EXPECT_EQ(EasyType::EaseOutQuart(0.5f), 1.0f - 1.0f / 16.0f);
    // An input of 2 gives 4, which shows that the curve is not clamped at 1.
    EXPECT_EQ(EasyType::EaseInQuad(2), 4.0f);
}

TEST(EasingCurveEdgeTest, ValuesOutsideTheEnumerationReturnT) {
    // For a number without a curve the lookup hands back t itself, so an animation would run
    // linearly.
    for (int value : {0, -1, 16, 1000})
        EXPECT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(value), 0.3f), 0.3f) << value;
}

// At and right beside the points where the formulas divide by zero the curves stay finite and
// near the limit, down to denormal distances where the factor overflows a float.
TEST(EasingCurveEdgeTest, ElasticCurvesAreContinuousAtTheirPoles) {
    struct Pole {
        float (*curve)(float);
        float at;
        float limit;
    };
    // Dividing 0.04 by this distance exceeds the largest float. It matters at the pole at 0; added
    // to 0.5 or 1 it rounds away and tests the pole itself again.
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (Pole pole : {Pole{EasyType::EaseInElastic, 0, 0}, Pole{EasyType::EaseOutElastic, 1, 1},
                      Pole{EasyType::EaseInOutElastic, 0.5f, 0.5f}}) {
        EXPECT_EQ(pole.curve(pole.at), pole.limit);
        for (float t : {std::nextafter(pole.at, 2.0f), std::nextafter(pole.at, -2.0f), pole.at + tiny,
                        pole.at - tiny, pole.at + 1e-4f}) {
            float value = pole.curve(t);
            EXPECT_TRUE(std::isfinite(value)) << "t = " << t;
            // The widest step, 1e-4, moves EaseInElastic by about 1e-4, well inside this
            // tolerance.
            EXPECT_NEAR(value, pole.limit, 1e-3) << "t = " << t;
        }
    }
}

}  // namespace
