/*
 * Tests the leaderboard client against a local HTTP server: posting a level, reading and sorting
 * the board, checking names and coping with a service that fails. The fixture points the settings
 * at that server and offers helpers that start a request, wait for HTTP to settle and hand back
 * what the callback received. Tables cover URL escaping, the row limit, the name check and the
 * rules for user names, some of them by calling static functions with no server at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "game/platform2/LeaderboardServer.h"
#include "game/platform2/Platform2Support.h"

using namespace Varnholt;
using namespace Varnholt::platform2;

namespace {

using Rows = std::vector<LeaderboardParams>;

class LeaderboardTest : public ClockedTest {
protected:
    void SetUp() override {
        ClockedTest::SetUp();
        // The server is a member and already listens when SetUp runs, so its address is known
        // here.
        UseService(server.Url());
        manager = CreateServices().leaderboard;
        engine::Runtime::Step(frame);
    }

    // Some tests call this again on a running manager to move it to a dead port, which works
    // because the address is taken from the settings per request.
    static void UseService(const std::string& url) {
        engine::Settings::Set("leaderboard_service_url", url);
        engine::Settings::Set("leaderboard_private_code", writeCode);
        engine::Settings::Set("leaderboard_public_code", readCode);
    }

    // Reads the board and waits for it. The callback writes to a local variable, so the reply has
    // to be in before this returns. The optional tells a callback with no rows from no callback,
    // and EXPECT is used because ASSERT needs a function that returns void.
    Rows Board() {
        std::optional<Rows> rows;
        manager->GetPlayerLeaderboardData([&](Rows value) { rows = std::move(value); });
        EXPECT_TRUE(SettleHttp());
        EXPECT_TRUE(rows.has_value()) << "the board called back";
        return rows.value_or(Rows{});
    }

    // An empty result means that the callback did not run, which is different from the status
    // Unavailable.
    std::optional<UsernameStatus> Check(const std::string& name) {
        std::optional<UsernameStatus> status;
        manager->CheckUsernameExists(name, [&](UsernameStatus value) { status = value; });
        EXPECT_TRUE(SettleHttp());
        return status;
    }

    std::optional<bool> Connected() {
        std::optional<bool> connected;
        manager->CheckConnectedToDreamloServices([&](bool value) { connected = value; });
        EXPECT_TRUE(SettleHttp());
        return connected;
    }

    LeaderboardServer server;
    LeaderboardManager* manager = nullptr;
};

// The texts are std::string and not const char*, because one case holds a zero byte that would end
// a C string.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

void PrintTo(const EscapeCase& value, std::ostream* out) {
    *out << value.name;
}

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, WritesTheNameAsAPathSegment) {
    EXPECT_EQ(LeaderboardManager::EscapeUrl(GetParam().text), GetParam().escaped);
}

// A space becomes "+", and other reserved characters become "%" with two lower-case hex digits.
// Text beyond ASCII is escaped byte by byte, so "ë" turns into %c3%ab. ControlBytes passes the
// length 4, as the constructor would otherwise stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Names, EscapeTest,
    ::testing::Values(EscapeCase{"Plain", "Ann", "Ann"},
                      EscapeCase{"SpaceAndBar", "Ann Lee|x", "Ann+Lee%7cx"},
                      EscapeCase{"Unreserved", "a.b-c_d~e*(f)", "a.b-c_d~e*(f)"},
                      EscapeCase{
                          "Reserved", "@&;:<>=?\"'/\\!#%+$,{}|^[]`",
                          "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
                      EscapeCase{"ControlBytes", std::string("\t\n\x7f\0", 4), "%09%0a%7f%00"},
                      EscapeCase{"Utf8", "Zoë 王", "Zo%c3%ab+%e7%8e%8b"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, APostedLevelIsReadBack) {
    PlayerDataHandler::UpdateUserName("Ann Lee");
    PlayerDataHandler::UpdateCurrentLevel(12);
    manager->SetPlayerLeaderboardData();
    ASSERT_TRUE(SettleHttp());

    ASSERT_FALSE(server.Targets().empty());
    // Taken before Board runs, whose own read would then be the last target.
    EXPECT_EQ(server.Targets().back(), std::string("/lb/") + writeCode + "/add-pipe/Ann+Lee/12");
    EXPECT_EQ(Board(), (Rows{{"Ann Lee", 12}}));
}

TEST_F(LeaderboardTest, TheLevelFlowPostsThroughThisClient) {
    // Compares addresses: the battle flow must hold this very manager, not another object of the
    // same type.
    EXPECT_EQ(&BattleViews::Leaderboard(), static_cast<ILeaderboardPoster*>(manager));
}

TEST_F(LeaderboardTest, TheWriteCodeNeverReachesTheLog) {
    engine::LogCapture log;
    UseService("http://127.0.0.1:" + std::to_string(RefusingPort()));
    PlayerDataHandler::UpdateUserName("Ann");
    manager->SetPlayerLeaderboardData();
    ASSERT_TRUE(SettleHttp());
    // Proves that the failure was logged at all. Without it the search for the code below could
    // pass on an empty log.
    EXPECT_TRUE(log.Contains("posting the level failed", engine::LogLevel::Warning));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(writeCode), std::string::npos) << line.text;
}

// Rows are split at the bar, so "Ann|99" posted with level 12 would come back as the player Ann
// with level 99. The name must be held back before any request goes out.
TEST_F(LeaderboardTest, ANameThatWouldSplitARowIsNotPosted) {
    PlayerDataHandler::UpdateUserName("Ann|99");
    manager->SetPlayerLeaderboardData();
    ASSERT_TRUE(SettleHttp());
    EXPECT_TRUE(server.Targets().empty());
}

// Equal levels keep the order of the reply: bob before dan at 30, ann before cid at 12. The fields
// after the level are ignored, and a carriage return must not stick to a number, as in "bob|30\r".
TEST_F(LeaderboardTest, BlankAndCrlfRowsAreSkippedAndRowsSortHighestFirstInAStableOrder) {
    server.SetReply(200, "ann|12|0\r\n\r\nbob|30\r\n\ncid|12\ndan|30|7\n");
    EXPECT_EQ(Board(), (Rows{{"bob", 30}, {"dan", 30}, {"ann", 12}, {"cid", 12}}));
}

TEST_F(LeaderboardTest, RowsWithoutALevelAreSkippedWithAWarning) {
    server.SetReply(200, "ann|12\nbob|lots\ncid\neve|\nfay| 7 \n");
    engine::LogCapture log;
    EXPECT_EQ(Board(), (Rows{{"ann", 12}, {"fay", 7}}));
    // One warning each for bob (level not a number), cid (no bar) and eve (nothing after the bar).
    // The level of fay is accepted with blanks around it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

// Reuses the server fixture and adds a pair: the limit to set and the rows that must remain.
class MaxUserAmountTest : public LeaderboardTest,
                          public ::testing::WithParamInterface<std::pair<int, Rows>> {};

TEST_P(MaxUserAmountTest, CutsTheSortedBoard) {
    // The highest level is on the second line, so cutting before sorting would leave ann instead
    // of bob for a limit of 1.
    server.SetReply(200, "ann|12\nbob|30\ncid|5\n");
    manager->maxUserAmount = GetParam().first;
    EXPECT_EQ(Board(), GetParam().second);
}

// Zero and negative amounts mean no limit, and a limit of 100 above the three rows must not read
// past the end.
INSTANTIATE_TEST_SUITE_P(Amounts, MaxUserAmountTest,
                         ::testing::Values(std::pair{-1, Rows{{"bob", 30}, {"ann", 12}, {"cid", 5}}},
                                           std::pair{1, Rows{{"bob", 30}}},
                                           std::pair{2, Rows{{"bob", 30}, {"ann", 12}}},
                                           std::pair{100, Rows{{"bob", 30}, {"ann", 12}, {"cid", 5}}},
                                           std::pair{0, Rows{{"bob", 30}, {"ann", 12}, {"cid", 5}}},
                                           std::pair{-5, Rows{{"bob", 30}, {"ann", 12}, {"cid", 5}}}),
                         [](const ::testing::TestParamInfo<std::pair<int, Rows>>& info) {
                             // Test names may hold only letters, digits and underscores, so -5 is
                             // written as Minus5.
                             int amount = info.param.first;
                             return (amount < 0 ? "Minus" : "") +
                                    std::to_string(amount < 0 ? -amount : amount);
                         });

// One board reply, the name to look up and the status expected. The status is optional so that it
// compares directly with the result of Check.
struct NameCase {
    const char* name;
    int status;
    const char* board;
    const char* username;
    std::optional<UsernameStatus> expected;
};

void PrintTo(const NameCase& value, std::ostream* out) {
    *out << value.name;
}

class NameCheckTest : public LeaderboardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCheckTest, TellsFreeTakenOrUnavailable) {
    server.SetReply(GetParam().status, GetParam().board);
    EXPECT_EQ(Check(GetParam().username), GetParam().expected);
}

// The comparison respects case, so "Ann" is free beside "ann". LaterRow shows that the search goes
// past the first row and that line ends of \r\n do not hide a name. A 500 reply must give
// Unavailable and not Free, or a failing service would let a taken name through.
INSTANTIATE_TEST_SUITE_P(
    Boards, NameCheckTest,
    ::testing::Values(NameCase{"SameName", 200, "ann|12\nBob|3\n", "ann", UsernameStatus::Exists},
                      NameCase{"OnlyCaseDiffers", 200, "ann|12\nBob|3\n", "Ann", UsernameStatus::Free},
                      NameCase{"LaterRow", 200, "ann|12\r\nBob|3\r\n", "Bob", UsernameStatus::Exists},
                      NameCase{"NotOnBoard", 200, "ann|12\n", "eve", UsernameStatus::Free},
                      NameCase{"EmptyBoard", 200, "", "ann", UsernameStatus::Free},
                      NameCase{"BlankBoard", 200, "\r\n\n", "ann", UsernameStatus::Free},
                      NameCase{"FailedRead", 500, "oops", "ann", UsernameStatus::Unavailable}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, AnUnreachableServiceIsUnavailable) {
    // Succeeds first against the live server, so that the false below is due to the new address
    // and not to a broken check.
    EXPECT_EQ(Connected(), true);
    UseService("http://127.0.0.1:" + std::to_string(RefusingPort()));
    EXPECT_EQ(Connected(), false);
    EXPECT_EQ(Check("ann"), UsernameStatus::Unavailable);
    // A failed read still calls back, with no rows; Board itself expects that call.
    EXPECT_EQ(Board(), Rows{});
}

TEST_F(LeaderboardTest, RepliesAskedForBeforeADropNeverCallBack) {
    server.SetReply(200, "ann|12\n");
    bool earlier = false;
    manager->GetPlayerLeaderboardData([&](Rows) { earlier = true; });
    EXPECT_TRUE(manager->IsWaitingForReply());
    // The first request is still under way here. Dropping must silence its callback and clear the
    // waiting state at once, without waiting for the answer.
    manager->DropPendingReplies();
    EXPECT_FALSE(manager->IsWaitingForReply());

    // A new request after the drop must work as usual. Settling it also gives the dropped reply
    // time to arrive, so the check on earlier means something.
    EXPECT_EQ(Board(), (Rows{{"ann", 12}}));
    EXPECT_FALSE(earlier);
    EXPECT_FALSE(manager->IsWaitingForReply());
}

// One candidate name and whether the board may hold it.
struct RuleCase {
    const char* name;
    const char* text;
    bool acceptable;
};

void PrintTo(const RuleCase& value, std::ostream* out) {
    *out << value.name;
}

class UsernameRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(UsernameRuleTest, AcceptsOnlyNamesTheBoardCanHold) {
    EXPECT_EQ(LeaderboardManager::IsAcceptableUsername(GetParam().text), GetParam().acceptable);
}

// Accepted ASCII runs without a gap from "A" to "z", so the characters between the cases, such as
// "[" and "^", pass as well. White space may follow the first character but not lead, and line
// breaks are refused along with the bar, since both would split a row. The byte \xc3 alone is the
// start of a two-byte character with no second byte.
INSTANTIATE_TEST_SUITE_P(
    Names, UsernameRuleTest,
    ::testing::Values(RuleCase{"TwoLetters", "ab", true}, RuleCase{"OneLetter", "a", false},
                      RuleCase{"LeadingSpace", " ab", false}, RuleCase{"LeadingDigit", "1ab", false},
                      RuleCase{"TrailingSpace", "ab ", true},
                      RuleCase{"InnerSpaceDotUnderscore", "An_n. Lee", true},
                      RuleCase{"RangeBetweenTheCases", "A[b]^`\\", true}, RuleCase{"Accented", "Zoë", false},
                      RuleCase{"Digit", "ann7", false}, RuleCase{"VerticalBar", "ann|99", false},
                      RuleCase{"LineFeed", "ann\nbob", false}, RuleCase{"CarriageReturn", "ann\r", false},
                      RuleCase{"Tab", "ann\tlee", true}, RuleCase{"Empty", "", false},
                      RuleCase{"BrokenUtf8", "ab\xc3", false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(UsernameTrimTest, RemovesWhiteSpaceAtBothEnds) {
    EXPECT_EQ(LeaderboardManager::TrimUsername("  Ann Lee \t"), "Ann Lee");
    // U+3000 and U+00A0 take three and two bytes in UTF-8, so trimming has to work on whole
    // characters and not on bytes. The inner space in the line above stays.
    EXPECT_EQ(LeaderboardManager::TrimUsername("\u3000Ann\u00a0"), "Ann");
    EXPECT_EQ(LeaderboardManager::TrimUsername("   "), "");
}

// Uses no fixture and resets the settings itself, so the checks see the defaults and not what an
// earlier test put there with UseService.
TEST(LeaderboardUrlTest, CodesAreSettingsAndTheWriteCodeIsSecret) {
    engine::Settings::Reset();
    EXPECT_TRUE(engine::Settings::IsSecret("leaderboard_private_code"));
    EXPECT_FALSE(engine::Settings::Get("leaderboard_private_code").empty());
    EXPECT_EQ(engine::Settings::Get("leaderboard_public_code").size(), 24u);
    EXPECT_TRUE(engine::Settings::Get("leaderboard_service_url").starts_with("https://"));
    EXPECT_TRUE(engine::Settings::Get("store_app_url").starts_with("https://"));
}

}  // namespace
