/*
 * Pins down the JSON form of a player record: ToJson is compared with exact text, and FromJson is
 * fed round trips and a table of imperfect inputs. Reading does not throw but returns a record
 * with a status: Read when nothing was wrong, Mended when some values had to be replaced,
 * Unreadable when the text gave no record and defaults stand in. These tests use no store and keep
 * no state between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/PlayerData.h"

using namespace Varnholt;

namespace {

using Status = PlayerData::ParseResult::Status;

PlayerData SampleRecord() {
    PlayerData data;
    data.SoundState = 0;
    data.MusicState = 1;
    data.CurrentLevel = 12;
    data.TotalCoins = 3456;
    data.CurrentADs = 2;
    data.UserName = "Ana \"the\" \\ tank\n\t\x01";
    data.TimeOfLastReward = "1714552200";
    data.CurrentRewardIndex = 4;
    data.WatchedTutorial = 1;
    data.IsNoAD = true;
    data.ListUnlockedFighter = {{"Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, 3},
                                {"Player_Melee_Soldier_0", FighterID::Melee_Soldier, 1},
                                {"Player_Tank_Vehicle_0", FighterID::Tank_Vehicle, 10}};
    return data;
}

TEST(PlayerDataJsonTest, WritesMembersInRecordOrderWithFighterIdsAsIntegers) {
    PlayerData data;
    data.ListUnlockedFighter = {{"Player_Melee_Soldier_0", FighterID::Melee_Soldier, 2}};
    // An exact text comparison, so a changed member order, default or added space fails here.
    // Melee_Soldier is written as the number 11.
    EXPECT_EQ(
        data.ToJson(),
        R"({"SoundState":1,"MusicState":1,"CurrentLevel":1,"TotalCoins":500,"CurrentADs":0,)"
        R"("UserName":"","TimeOfLastReward":"","CurrentRewardIndex":0,"WatchedTutorial":0,"IsNoAD":false,)"
        R"("ListUnlockedFighter":[{"FighterName":"Player_Melee_Soldier_0","FighterID":11,"Level":2}]})");
}

TEST(PlayerDataJsonTest, RoundTripsEveryFieldAndEscapesText) {
    PlayerData data = SampleRecord();
    std::string text = data.ToJson();
    EXPECT_NE(text.find(R"("UserName":"Ana \"the\" \\ tank\n\t\u0001")"), std::string::npos) << text;
    PlayerData::ParseResult back = PlayerData::FromJson(text);
    EXPECT_EQ(back.status, Status::Read);
    EXPECT_EQ(back.data, data);
}

TEST(PlayerDataJsonTest, InvalidUtf8IsReplacedRatherThanThrown) {
    PlayerData data;
    // The literal is split because c is a hex digit: written in one piece, \xfec would be read as
    // a single escape.
    data.UserName =
        "ab\xff\xfe"
        "c";
    std::string text;
    ASSERT_NO_THROW(text = data.ToJson());
    PlayerData::ParseResult back = PlayerData::FromJson(text);
    EXPECT_EQ(back.status, Status::Read);
    // Each of the two bad bytes becomes its own replacement character, EF BF BD, and the letters
    // around them stay.
    EXPECT_EQ(back.data.UserName,
              "ab\xEF\xBF\xBD\xEF\xBF\xBD"
              "c");
}

struct ReadCase {
    const char* name;
    const char* text;
    Status status;
    PlayerData expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// Starts from a default record, so a case states only the fields in which its expected result
// differs.
PlayerData With(void (*change)(PlayerData&)) {
    PlayerData data;
    change(data);
    return data;
}

class PlayerDataReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlayerDataReadTest, ReadsWhatItCanAndDefaultsTheRest) {
    PlayerData::ParseResult result;
    ASSERT_NO_THROW(result = PlayerData::FromJson(GetParam().text));
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.data, GetParam().expected);
    // Problems are listed exactly when the status is not Read, so Mended and Unreadable both have
    // to name at least one.
    EXPECT_EQ(result.problems.empty(), GetParam().status == Status::Read);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerDataReadTest,
    ::testing::Values(
        ReadCase{"MissingMembersTakeDefaults", R"({"CurrentLevel":7})", Status::Read,
                 With([](PlayerData& d) { d.CurrentLevel = 7; })},
        ReadCase{"UnknownMembersAreIgnored", R"({"Gems":99,"CurrentADs":3,"Extra":{"x":[1]}})", Status::Read,
                 With([](PlayerData& d) { d.CurrentADs = 3; })},
        ReadCase{"NullMembersTakeDefaults", R"({"UserName":null,"TotalCoins":null})", Status::Read,
                 PlayerData{}},
        ReadCase{"WrongTypesTakeDefaults",
                 R"({"TotalCoins":"lots","IsNoAD":1,"UserName":5,"CurrentLevel":2.5,"MusicState":0})",
                 Status::Mended, With([](PlayerData& d) { d.MusicState = 0; })},
        ReadCase{"NumbersBeyond32BitsAreClamped", R"({"TotalCoins":99999999999,"CurrentADs":-99999999999})",
                 Status::Mended, With([](PlayerData& d) {
                     // 99999999999 is cut to the largest 32-bit value. The negative ticket count
                     // ends at 0, since it is also below the lowest value allowed.
                     d.TotalCoins = 2147483647;
                     d.CurrentADs = 0;
                 })},
        ReadCase{"ValuesBelowWhatPlayReachesAreRaised",
                 R"({"CurrentLevel":0,"TotalCoins":-5,"CurrentADs":-1,)"
                 R"("ListUnlockedFighter":[{"FighterName":"A","FighterID":0,"Level":-3}]})",
                 Status::Mended, With([](PlayerData& d) {
                     d.CurrentLevel = 1;
                     d.TotalCoins = 0;
                     d.CurrentADs = 0;
                     // The name "A" is kept although it is no known fighter: parsing does not
                     // check names against the game's fighters.
                     d.ListUnlockedFighter = {{"A", FighterID::Hangun_Soldier, 1}};
                 })},
        ReadCase{"UnusableFighterEntriesAreDropped",
                 R"({"ListUnlockedFighter":[7,{"FighterID":1},{"FighterName":"A","FighterID":12},)"
                 R"({"FighterName":"B","FighterID":7,"Level":"x"},{"FighterName":"C"}]})",
                 Status::Mended, With([](PlayerData& d) {
                     // The bare 7, the entry without a name and the one with id 12 are dropped. B
                     // stays with its unusable level replaced by 1, and C takes id 0 and level 1
                     // for its missing members.
                     d.ListUnlockedFighter = {{"B", FighterID::Tank_Vehicle, 1},
                                              {"C", FighterID::Hangun_Soldier, 1}};
                 })},
        ReadCase{"FighterListOfTheWrongType", R"({"ListUnlockedFighter":{"a":1}})", Status::Mended,
                 PlayerData{}},
        ReadCase{"NotJson", R"({"SoundState":1,)", Status::Unreadable, PlayerData{}},
        ReadCase{"JsonButNotAnObject", R"([1,2,3])", Status::Unreadable, PlayerData{}},
        ReadCase{"IllFormedUtf8", "{\"UserName\":\"\xff\"}", Status::Unreadable, PlayerData{}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
