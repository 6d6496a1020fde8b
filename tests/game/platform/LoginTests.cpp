// Account login and the compliance callback, against the platform SDK stand-in.
#include <string>

#include "PlatformTestSupport.h"
#include "engine/Debug.h"
#include "platform/ads/AdUtils.h"
#include "platform/login/LoginUtils.h"

namespace Varnholt::testing {
namespace {

class LoginTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::Settings::Set("sdk_account_open_id", "open-77");
        // Key and token get distinctive values, so that a search of the log would find them if
        // they leaked.
        engine::Settings::Set("sdk_account_mac_key", "MACKEY-SECRET-123");
        engine::Settings::Set("sdk_account_token_kid", "KID-SECRET-456");
    }

    // Runs the task to its end on the main thread; false when it never ends.
    template <class Task>
    bool Finish(const Task& task) {
        // The limit of 20 rounds turns a task that never completes into a failed check instead of
        // a hung test run.
        for (int i = 0; i < 20 && !task->IsDone(); i++) SettleSdks(1);
        return task->IsDone();
    }

    LoginUtils login;
};

struct LoginCase {
    const char* name;
    const char* query;   // sdk_account_query
    const char* answer;  // sdk_login
    bool signedIn;
    // 0 when the query already finds an account, since no login should then be started.
    int loginsStarted;
    const char* logLine;
};

void PrintTo(const LoginCase& c, std::ostream* out) {
    *out << c.name;
}

class LoginTable : public LoginTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTable, EndsInAResultAndRecordsTheAccount) {
    const LoginCase& c = GetParam();
    engine::Settings::Set("sdk_account_query", c.query);
    engine::Settings::Set("sdk_login", c.answer);
    engine::Settings::Set("sdk_login_error", "server busy");
    // Capturing starts before Login, so lines written during the call itself are seen as well.
    engine::LogCapture log;

    auto task = login.Login();
    ASSERT_TRUE(Finish(task)) << "the start-up gate would wait for ever";
    // Cancelled and failed logins also end as succeeded tasks whose result is false. A failed task
    // would carry no result to read.
    ASSERT_TRUE(task->IsSucceeded());
    EXPECT_EQ(task->Result(), c.signedIn);
    EXPECT_EQ(engine::PlatformSdk::LoginCount(), c.loginsStarted);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    // The id is recorded for a signed-in account only; after a cancelled or failed login it stays
    // empty.
    EXPECT_EQ(TapSDKUtils::OpenId(), c.signedIn ? "open-77" : "");
    // Scopes exist to compare only if a login was started, which the row that is already signed in
    // never does.
    if (c.loginsStarted > 0) {
        EXPECT_EQ(engine::PlatformSdk::LastLoginScopes(), std::vector<std::string>{"public_profile"});
    }
    // The success line writes out account details, which is where a key or token could slip in.
    EXPECT_FALSE(log.Contains("MACKEY-SECRET-123")) << "the token's key never reaches the log";
    EXPECT_FALSE(log.Contains("KID-SECRET-456")) << "nor does the token";
}

// An account found by the query skips the login, while both an absent account and a failed query
// go on to it. The expected lines are matched as parts of the log, so the account line gives only
// its beginning.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoginTable,
    ::testing::Values(
        LoginCase{"AlreadySignedIn", "present", "success", true, 0, "当前已登录，可以进入游戏！"},
        LoginCase{"LoginSucceeds", "absent", "success", true, 1,
                  "登录成功，当前账户的信息：{\"openid\":\"open-77\""},
        LoginCase{"LoginCancelled", "absent", "cancelled", false, 1, "登录取消。。。"},
        LoginCase{"LoginFails", "absent", "failing", false, 1, "登录失败：server busy"},
        LoginCase{"QueryFailsThenLoginSucceeds", "failing", "success", true, 1, "获取用户信息失败 "},
        LoginCase{"QueryAndLoginFail", "failing", "failing", false, 1, "登录失败：server busy"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, CheckReportsTheAccountAndRecordsItsId) {
    engine::Settings::Set("sdk_account_query", "present");
    auto task = login.CheckLoginStateAndUserData();
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task->Result());
    EXPECT_EQ(TapSDKUtils::OpenId(), "open-77");
}

TEST_F(LoginTest, CheckWithoutAnAccountIsFalseAndQuiet) {
    engine::Settings::Set("sdk_account_query", "absent");
    engine::LogCapture log;
    auto task = login.CheckLoginStateAndUserData();
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task->Result());
    // Having no account is a normal answer and must not be logged, unlike a query that fails.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LoginTest, CheckWithAFailedQueryIsFalseAndLogged) {
    engine::Settings::Set("sdk_account_query", "failing");
    engine::Settings::Set("sdk_account_query_error", "disk full");
    engine::LogCapture log;
    auto task = login.CheckLoginStateAndUserData();
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task->Result());
    EXPECT_TRUE(log.Contains("获取用户信息失败 disk full"));
}

TEST_F(LoginTest, AccessTokenRecordsTheIdOrFailsLeavingItAlone) {
    engine::Settings::Set("sdk_account_query", "absent");
    auto missing = login.GetAccessToken();
    ASSERT_TRUE(Finish(missing));
    // Here a missing account fails the task, whereas the state check reports it as a plain false.
    // Callers must look at the task's state before taking the token.
    EXPECT_TRUE(missing->IsFailed());
    EXPECT_EQ(TapSDKUtils::OpenId(), "");

    // Resets the SDK between the two halves, so the second query does not build on the first.
    engine::PlatformSdk::ResetForTests();
    engine::Settings::Set("sdk_account_query", "present");
    auto token = login.GetAccessToken();
    ASSERT_TRUE(Finish(token));
    ASSERT_TRUE(token->IsSucceeded());
    EXPECT_EQ(token->Result().macKey, "MACKEY-SECRET-123");
    EXPECT_EQ(TapSDKUtils::OpenId(), "open-77");
}

TEST_F(LoginTest, InitPassesTheClientSettingsAndComplianceOptions) {
    engine::Settings::Set("platform_client_id", "client-abc");
    engine::Settings::Set("platform_client_token", "token-xyz");
    login.InitSDK();
    // Stops the test here if initialisation did not happen, as the options read next would mean
    // nothing.
    ASSERT_TRUE(engine::PlatformSdk::IsInitialized());
    const engine::PlatformCoreOptions& core = engine::PlatformSdk::InitOptions();
    EXPECT_EQ(core.clientId, "client-abc");
    EXPECT_EQ(core.clientToken, "token-xyz");
    EXPECT_EQ(core.region, engine::PlatformRegion::MainlandChina);
    EXPECT_EQ(core.preferredLanguage, engine::PlatformLanguage::SimplifiedChinese);
    EXPECT_TRUE(core.enableLog);
    // The size is asserted before the first module is indexed.
    ASSERT_EQ(engine::PlatformSdk::InitModules().size(), 1u);
    EXPECT_TRUE(engine::PlatformSdk::InitModules()[0].showSwitchAccount);
    EXPECT_TRUE(engine::PlatformSdk::InitModules()[0].useAgeRange);
}

struct ComplianceCase {
    const char* name;
    int code;
    const char* line;  // nullptr: nothing is written
};

void PrintTo(const ComplianceCase& c, std::ostream* out) {
    *out << c.name;
}

class ComplianceTable : public LoginTest, public ::testing::WithParamInterface<ComplianceCase> {};

// The SDK answers from its own thread; the line appears on the main thread, in the next frame.
TEST_P(ComplianceTable, WritesTheCodeAndItsTextOnTheMainThread) {
    const ComplianceCase& c = GetParam();
    engine::Settings::Set("sdk_compliance_code", std::to_string(c.code));
    login.InitSDK();
    // Starts after InitSDK, so anything logged by initialisation does not count towards the single
    // expected line.
    engine::LogCapture log;
    std::vector<bool> onMainThread;
    // The capture is used for the text, so this extra sink notes the thread of each write.
    int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view) {
        onMainThread.push_back(engine::MainThread::IsMainThread());
    });
    engine::PlatformSdk::StartCompliance("union-1");
    // The answer comes from the SDK's thread and is written in a later frame, so checking straight
    // after the call would be too early.
    SettleSdks(2);
    // The sink refers to a local vector and must go before the function returns. Removing it ahead
    // of the asserts covers their early return too.
    engine::Debug::RemoveSink(sink);
    if (c.line) {
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        // Comparing the whole vector checks two things: exactly one write, and that write on the
        // main thread.
        EXPECT_EQ(onMainThread, std::vector<bool>{true});
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A code with a text is written as the number directly followed by that text; 0 and 2000 have none
// and write nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, ComplianceTable,
    ::testing::Values(ComplianceCase{"SwitchAccount", 1001, "1001用户点击切换账号，游戏应返回到登录页"},
                      ComplianceCase{"Unrestricted", 500, "500玩家未受到限制，正常进入游戏"},
                      ComplianceCase{"CodeZero", 0, nullptr}, ComplianceCase{"Code2000", 2000, nullptr}),
    [](const ::testing::TestParamInfo<ComplianceCase>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, TheArchitectureHoldsThePlatformUtilities) {
    CoreArchitecture& architecture = CoreArchitecture::Interface();
    // A dynamic_cast of null gives null, so this fails both when nothing is registered and when
    // another implementation is.
    EXPECT_NE(dynamic_cast<LoginUtils*>(architecture.GetUtility<ILoginUtils>()), nullptr);
    EXPECT_NE(dynamic_cast<AdUtils*>(architecture.GetUtility<IAdUtils>()), nullptr);
    EXPECT_NE(dynamic_cast<TapGiftUtils*>(architecture.GetUtility<ITapGiftUtils>()), nullptr);
}

}  // namespace
}  // namespace Varnholt::testing
