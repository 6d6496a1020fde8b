#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/FighterKinds.h"

using namespace Varnholt;

namespace {

// The names are what the looks file and saved level files spell; a kind that reads back as
// another would swap two fighters' looks.
TEST(FighterKindsTest, EveryKindsNameReadsBackAsThatKind) {
    std::set<std::string_view> names;
    for (int i = 0; i < FighterIDCount; i++) {
        const FighterID id = static_cast<FighterID>(i);
        ASSERT_NE(FighterKinds::Of(id), nullptr);
        EXPECT_EQ(FighterKinds::Of(id)->id, id);
        EXPECT_EQ(FighterIDFromName(FighterIDName(id)), id) << FighterIDName(id);
        names.insert(FighterIDName(id));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(FighterIDCount));
}

// A damaged record can hold any number; nothing may index past the table for it.
TEST(FighterKindsTest, AValueOrNameOfNoKindIsRefused) {
    for (int value : {-1, FighterIDCount, 1000}) {
        const FighterID id = static_cast<FighterID>(value);
        EXPECT_EQ(FighterKinds::Of(id), nullptr) << value;
        EXPECT_TRUE(FighterIDName(id).empty()) << value;
        EXPECT_FALSE(FighterKinds::Is(id, FighterFamily::GunSoldier)) << value;
        EXPECT_FALSE(FighterKinds::OnFighterScreen(id)) << value;
        EXPECT_FALSE(FighterKinds::VisitClasses(id, [](auto) {})) << value;
    }
    EXPECT_FALSE(FighterIDFromName("").has_value());
    EXPECT_FALSE(FighterIDFromName("Laser_Soldier").has_value());
}

// A new player's list holds every kind once; the fighter screen every kind but the drone, once.
TEST(FighterKindsTest, TheOrdersListEachKindOnce) {
    std::set<FighterID> firstRun(std::begin(FirstRunOrder), std::end(FirstRunOrder));
    EXPECT_EQ(firstRun.size(), static_cast<std::size_t>(FighterIDCount));
    std::set<FighterID> screen(std::begin(FighterScreenOrder), std::end(FighterScreenOrder));
    EXPECT_EQ(screen.size(), std::size(FighterScreenOrder));
    EXPECT_EQ(screen.count(FighterID::Drone_Vehicle), 0u);
    EXPECT_EQ(screen.size(), static_cast<std::size_t>(FighterIDCount - 1));
}

}  // namespace
