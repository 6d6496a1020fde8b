#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Task.h"

namespace engine {

// The access token the platform issues for an account. The mac key is a secret: never log it.
struct PlatformAccessToken {
    std::string kid;
    std::string tokenType;
    std::string macKey;
    std::string macAlgorithm;
};

// The signed-in account as the platform reports it.
struct PlatformAccount {
    std::string openId;
    std::string unionId;
    std::string name;
    PlatformAccessToken accessToken;
};

enum class PlatformRegion { Global, MainlandChina };
enum class PlatformLanguage { Auto, SimplifiedChinese, English };

struct PlatformCoreOptions {
    std::string clientId;
    std::string clientToken;  // secret
    PlatformRegion region = PlatformRegion::Global;
    PlatformLanguage preferredLanguage = PlatformLanguage::Auto;
    bool enableLog = false;
};

// Options of the age-compliance module, passed in the list of further module options.
struct ComplianceOptions {
    bool showSwitchAccount = false;
    bool useAgeRange = false;
};

// Stand-in for the mobile game platform's SDK: core initialisation, account query, login and logout,
// and the age-compliance service. Its answers come from the settings (sdk_* keys), so tests and
// headless play script them; every answer arrives from the SDK's own thread.
class PlatformSdk {
public:
    using ComplianceCallback = std::function<void(int code, const std::string& message)>;
    using AccountQuery = Task<std::optional<PlatformAccount>>;
    using LoginTask = Task<PlatformAccount>;

    static void Init(const PlatformCoreOptions& core, const std::vector<ComplianceOptions>& modules);
    static bool IsInitialized();

    // Called from the SDK's thread with a result code and a message.
    static void RegisterComplianceCallback(ComplianceCallback callback);
    static void StartCompliance(const std::string& unionId);

    // Yields the current account, or none when nobody is signed in; fails when the query fails.
    static std::shared_ptr<AccountQuery> GetCurrentAccount();
    // Yields the account; cancelled when the user closes the login screen; fails with a message.
    static std::shared_ptr<LoginTask> Login(const std::vector<std::string>& scopes);
    static void Logout();

    // Stand-in side.
    static const PlatformCoreOptions& InitOptions();
    static const std::vector<ComplianceOptions>& InitModules();
    static int LoginCount();
    static std::vector<std::string> LastLoginScopes();
    static std::string LastComplianceUnionId();
    // Blocks until every answer already asked for has been sent.
    static void WaitIdle();
    static void ResetForTests();
};

}  // namespace engine
