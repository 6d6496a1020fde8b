// Gift-code redemption against a local gift-code service that checks the request's signature.
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "GiftServer.h"
#include "PlatformTestSupport.h"
#include "engine/Debug.h"
#include "engine/Routine.h"

namespace Varnholt::testing {
namespace {

// Redeems codes through TapGiftUtils against a local GiftServer and checks the request sent, the
// message raised, the tickets and no-ads flag granted and the server clock recorded. A test sets
// the server's reply first, then Redeem starts the request as a routine on a host object and waits
// for the HTTP work to end. Results reach the test through a registered handler that appends them
// to a list. The fixture fixes the device time, client id, nonce and open id, so the request body
// can be compared exactly. Two tables cover the deadlines and the possible replies.
struct Result {
    std::string message;
    bool isSuccess;
};

class GiftCodeTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        UseGiftService(server.Url());
        // The fixed time and the recorded id both appear in the body, so without them the exact
        // comparison could not hold.
        engine::Clock::SetFixedUtcNow(deviceNow);
        TapSDKUtils::RecordOpenId("open-42");
        gift = std::make_shared<TapGiftUtils>();
        // Registration is static and outlasts this fixture, while the lambda captures it, so
        // TearDown has to remove the handler by this id.
        handlerId = TapGiftUtils::AddGiftCodeProcessed(
            [this](const TapGiftUtils*, const GiftCodeNotificationArgs& args) {
                // The list has no lock, so it relies on results being raised on the main thread.
                EXPECT_TRUE(engine::MainThread::IsMainThread());
                results.push_back({args.Message(), args.IsSuccess()});
            });
        host = MakeHost("HomeView");
    }
    void TearDown() override {
        TapGiftUtils::RemoveGiftCodeProcessed(handlerId);
        // Frees an answer still held when a test ends early; otherwise the server's handler would
        // wait out its 10 s limit.
        server.Release();
        PlatformTest::TearDown();
    }

    void Redeem(const std::string& code) {
        host->StartRoutine(gift->StartRequest(code));
        // A failed ASSERT returns from this helper only and the test goes on, so tests check the
        // list sizes before indexing into them.
        ASSERT_TRUE(WaitForHttp());
    }

    GiftServer server;
    std::shared_ptr<TapGiftUtils> gift;
    std::vector<Result> results;
    int handlerId = 0;
    RoutineHost* host = nullptr;
};

TEST_F(GiftCodeTest, SendsTheGoldenBodyAndSignature) {
    server.SetReply({200, R"({"content_obj":[]})"});
    Redeem("GIFT-2024");
    ASSERT_EQ(server.Bodies().size(), 1u);
    // Comparing text, not parsed JSON, also fixes the key order, the lack of spaces and the
    // timestamp being a number. The signature is the SHA-1 hex of the timestamp, nonce and client
    // id joined in that order.
    EXPECT_EQ(server.Bodies()[0],
              R"({"client_id":"vh-client-7","gift_code":"GIFT-2024","character_id":"open-42",)"
              R"("nonce_str":"N0nce5tr1ngAbCd","timestamp":1700000000,)"
              R"("sign":"c1c4e65d442689f35bde5745cf09a1e9741191cb"})");
    EXPECT_EQ(server.LastContentType(), "application/json");
    EXPECT_EQ(server.SignatureFailures(), 0);
}

TEST_F(GiftCodeTest, EscapesTheCodeAndLeavesItOutOfTheSignature) {
    server.SetReply({200, R"({"content_obj":[]})"});
    Redeem("a\"b\\c\n");
    ASSERT_EQ(server.Bodies().size(), 1u);
    auto body = nlohmann::json::parse(server.Bodies()[0]);
    EXPECT_EQ(body["gift_code"], "a\"b\\c\n");
    // Same signature as for the other code: time, nonce and client id are unchanged, and the code
    // takes no part in it.
    EXPECT_EQ(body["sign"], "c1c4e65d442689f35bde5745cf09a1e9741191cb");
    EXPECT_NE(server.Bodies()[0].find(R"("gift_code":"a\"b\\c\n")"), std::string::npos);
}

TEST_F(GiftCodeTest, TimestampsPast2038StayWhole) {
    // This is above the 32-bit limit of 2147483647; cut to 32 bits it would turn into -192522496.
    engine::Clock::SetFixedUtcNow(4102444800);  // 2100-01-01
    server.SetReply({200, R"({"content_obj":[]})"});
    Redeem("GIFT-2100");
    ASSERT_EQ(server.Bodies().size(), 1u);
    // The comma after the digits makes sure the number ends there.
    EXPECT_NE(server.Bodies()[0].find(R"("timestamp":4102444800,)"), std::string::npos);
    EXPECT_EQ(server.SignatureFailures(), 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isSuccess);
}

TEST_F(GiftCodeTest, ASyncSendsTheReservedCodeAndRaisesNoResult) {
    // The unreadable body shows that a sync needs nothing but the Date header. That date is 6400 s
    // ahead of the device clock, so the stamp cannot have come from the device.
    server.SetReply({200, "not even json", serverDate});
    host->StartRoutine(gift->SyncServerTimeOnly());
    ASSERT_TRUE(WaitForHttp());
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(server.Bodies()[0])["gift_code"], "SYNC_TIME_ONLY");
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(TapGiftUtils::LastServerTimestamp(), serverStamp);
}

// The player leaves the home view while the service is answering: the grant it already spent
// must still reach the saved record.
TEST_F(GiftCodeTest, AGrantSurvivesTheViewThatAskedForIt) {
    PlayerDataHandler::UpdateCurrentAD(1);
    server.SetReply({200, R"({"content_obj":[{"name":"1002","number":"3"}]})", serverDate});
    // Held before the request starts, so the answer cannot arrive before the host is destroyed.
    server.Hold();
    host->StartRoutine(gift->StartRequest("LEAVE-EARLY"));
    // Destroying the host ends its routine, as the running count of 0 confirms. Whatever applies
    // the grant must therefore not depend on that routine: 1 ticket plus 3 still gives 4.
    engine::Destroy(&host->Owner());
    engine::Runtime::Step(frame);
    EXPECT_EQ(engine::Routines::RunningCount(), 0);
    server.Release();
    ASSERT_TRUE(WaitForHttp());
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isSuccess);
}

// The service may answer long after the request: the redemption waits for the answer instead of
// calling a spent code failed. Deadlines are settings, so a tenth-scale one stands in for minutes.
TEST_F(GiftCodeTest, ASlowAnswerWithinTheCapIsGranted) {
    engine::Settings::Set("gift_code_timeout_seconds", "3");
    engine::Settings::Set("gift_code_connect_timeout_seconds", "1");
    PlayerDataHandler::UpdateCurrentAD(2);
    // The answer takes 1.5 s, longer than the 1 s connect limit but within the 3 s total, so the
    // connect limit must not cut off a slow answer. 2 tickets plus 3 give 5.
    server.SetReply({200, R"({"content_obj":[{"name":"1002","number":"3"}]})", serverDate, 1500});
    Redeem("SLOW-1");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isSuccess) << results[0].message;
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 5);
}

struct DeadlineCase {
    const char* name;
    const char* timeout;  // null: the shipped settings
    const char* connect;
    float wantTimeout, wantConnect;
};
// GoogleTest finds this overload by argument type and prints the case name in failures in place of
// the struct's raw bytes.
void PrintTo(const DeadlineCase& c, std::ostream* out) {
    *out << c.name;
}

class GiftDeadlineTable : public GiftCodeTest, public ::testing::WithParamInterface<DeadlineCase> {};

// Minutes by default, never more than five, never none; connecting alone fails early.
TEST_P(GiftDeadlineTable, RequestWaitsMinutesWithinACap) {
    const DeadlineCase& c = GetParam();
    // A null leaves the setting untouched, so the built-in default is what gets tested.
    if (c.timeout) engine::Settings::Set("gift_code_timeout_seconds", c.timeout);
    if (c.connect) engine::Settings::Set("gift_code_connect_timeout_seconds", c.connect);
    engine::HttpRequest request = TapGiftUtils::BuildRequest("CODE", deviceNow);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeoutSeconds, c.wantTimeout);
    EXPECT_EQ(request.connectTimeoutSeconds, c.wantConnect);
}

// Both limits are held between 1 and 300 s: 86400 and 3600 come down to 300, while 0 and -4 go up
// to 1. Unset, they are 180 and 10.
INSTANTIATE_TEST_SUITE_P(Deadlines, GiftDeadlineTable,
                         ::testing::Values(DeadlineCase{"Shipped", nullptr, nullptr, 180, 10},
                                           DeadlineCase{"Set", "90", "5", 90, 5},
                                           DeadlineCase{"TooLong", "86400", "3600", 300, 300},
                                           DeadlineCase{"NoneOrNegative", "0", "-4", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftCodeTest, TicketSumsSaturate) {
    // Adding 1000 would give 2147484600, past the 32-bit maximum, so the sum has to stop at
    // 2147483647 and not wrap to a negative count.
    PlayerDataHandler::UpdateCurrentAD(2147483600);
    server.SetReply({200, R"({"content_obj":[{"name":"1002","number":"1000"}]})"});
    Redeem("BIG");
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 2147483647);
}

// What each reply does to the message, the grants and the server clock.
struct ReplyCase {
    const char* name;
    Reply reply;
    std::string message;
    bool isSuccess;
    int tickets;  // starting from 2
    bool noAd;
    std::int64_t serverTimestamp;  // 0: the clock stays unset
    // Defaults to Up, so only the refused row has to name it.
    enum class Server { Up, Refused } server = Server::Up;
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class GiftReplyTable : public GiftCodeTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(GiftReplyTable, GivesItsMessageGrantsAndClock) {
    const ReplyCase& c = GetParam();
    // One second keeps the table quick and puts the row delayed by 1300 ms past its deadline.
    engine::Settings::Set("gift_code_timeout_seconds", "1");
    // Replaces the address given in SetUp with a port that refuses connections, so the reply set
    // below is never sent.
    if (c.server == ReplyCase::Server::Refused)
        engine::Settings::Set("gift_code_service_url", "http://127.0.0.1:" + std::to_string(RefusingPort()));
    server.SetReply(c.reply);
    PlayerDataHandler::UpdateCurrentAD(2);
    engine::LogCapture log;

    Redeem("CODE-1");

    ASSERT_EQ(results.size(), 1u) << "one result per redemption";
    EXPECT_EQ(results[0].message, c.message);
    EXPECT_EQ(results[0].isSuccess, c.isSuccess);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), c.tickets);
    EXPECT_EQ(PlayerDataHandler::GetIsNoAD(), c.noAd);
    EXPECT_EQ(TapGiftUtils::LastServerTimestamp(), c.serverTimestamp);
    EXPECT_EQ(TapGiftUtils::HasValidServerTime(), c.serverTimestamp > 0);
    // Picks rows where a Date header reached the game yet the clock stayed unset, which means the
    // date could not be parsed. Late and refused replies are left out, as their header never
    // arrived.
    if (c.reply.date && c.serverTimestamp == 0 && c.server == ReplyCase::Server::Up &&
        c.reply.delayMilliseconds == 0) {
        EXPECT_TRUE(log.Contains("解析服务器时间错误: ", engine::LogLevel::Error));
    }
    EXPECT_FALSE(log.Contains(nonce)) << "the nonce is a secret";
}

// One number is a string and the other a plain integer, because both forms must be accepted. Item
// 1002 adds tickets and 1001 switches on no-ads.
const std::string rewards = R"({"content_obj":[{"name":"1002","number":"5"},{"name":"1001","number":1}]})";

// Tickets start at 2, so 5 more give 7. The text " +4 " counts as 4 but is shown unchanged, and
// "lots" grants nothing while the redemption still succeeds. A 200 without a reward list fails.
// For errors, a JSON message is appended, a null one leaves an empty tail, a missing one gives the
// short text, and a body that is not JSON gives the HTTP status. A valid Date sets the clock even
// when the redemption fails.
INSTANTIATE_TEST_SUITE_P(
    Replies, GiftReplyTable,
    ::testing::Values(
        ReplyCase{"TicketsAndNoAds",
                  {200, rewards, serverDate},
                  "兑换成功！获得：1002 x5, 1001 x1",
                  true,
                  7,
                  true,
                  serverStamp},
        ReplyCase{"EmptyRewardList",
                  {200, R"({"content_obj":[]})", serverDate},
                  "兑换成功！获得：",
                  true,
                  2,
                  false,
                  serverStamp},
        ReplyCase{"TicketNumberNotAnInteger",
                  {200, R"({"content_obj":[{"name":"1002","number":"lots"}]})", serverDate},
                  "兑换成功！获得：1002 xlots",
                  true,
                  2,
                  false,
                  serverStamp},
        ReplyCase{"TicketNumberWithBlanksAndSign",
                  {200, R"({"content_obj":[{"name":"1002","number":" +4 "},{"name":"7","number":"9"}]})",
                   serverDate},
                  "兑换成功！获得：1002 x +4 , 7 x9",
                  true,
                  6,
                  false,
                  serverStamp},
        ReplyCase{"SuccessWithoutRewardList",
                  {200, R"({"code":0})", serverDate},
                  "兑换失败",
                  false,
                  2,
                  false,
                  serverStamp},
        ReplyCase{
            "SuccessNotJson", {200, "<html>ok</html>", serverDate}, "兑换失败", false, 2, false, serverStamp},
        ReplyCase{"Error400WithMessage",
                  {400, R"({"message":"礼包码已过期"})", serverDate},
                  "兑换失败: 礼包码已过期",
                  false,
                  2,
                  false,
                  serverStamp},
        ReplyCase{"Error400WithoutMessage",
                  {400, R"({"code":17})", serverDate},
                  "兑换失败",
                  false,
                  2,
                  false,
                  serverStamp},
        ReplyCase{"Error400NullMessage", {400, R"({"message":null})"}, "兑换失败: ", false, 2, false, 0},
        ReplyCase{"Error400EmptyBody", {400, ""}, "兑换失败", false, 2, false, 0},
        ReplyCase{
            "Error502NotJson", {502, "<html>bad gateway</html>"}, "兑换失败: HTTP 502", false, 2, false, 0},
        ReplyCase{"NoDateHeader", {200, rewards}, "兑换成功！获得：1002 x5, 1001 x1", true, 7, true, 0},
        ReplyCase{"BadDateHeader",
                  {200, rewards, "Yesterday, around noon"},
                  "兑换成功！获得：1002 x5, 1001 x1",
                  true,
                  7,
                  true,
                  0},
        ReplyCase{
            "SlowReplyPastTheTimeout", {200, rewards, serverDate, 1300}, "兑换失败", false, 2, false, 0},
        ReplyCase{"RefusedConnection",
                  {200, rewards, serverDate},
                  "兑换失败",
                  false,
                  2,
                  false,
                  0,
                  ReplyCase::Server::Refused}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Varnholt::testing
