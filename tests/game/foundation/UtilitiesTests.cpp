#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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

TEST(RateOfFireTest, SecondsBetweenShots) {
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
    EXPECT_EQ(Utilities::RoundToInt32(-0.6), -1);
    // The float nearest to INT32_MAX is 2^31, one past it.
    EXPECT_EQ(Utilities::RoundToInt32(static_cast<float>(Max32)), Max32);
    EXPECT_EQ(Utilities::RoundToInt32(1e10), Max32);
    EXPECT_EQ(Utilities::RoundToInt32(-1e10), Min32);
    EXPECT_EQ(Utilities::RoundToInt32(std::nan("")), 0);
}

}  // namespace
