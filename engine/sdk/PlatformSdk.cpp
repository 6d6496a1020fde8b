/*
 * Plays a scripted account service and compliance check. Account queries and logins return a task
 * and settle it from a job on the callback thread; compliance answers through one registered
 * callback. Calls change the state under the mutex, and the jobs do not touch it: they carry
 * copies of what was decided at the call. The session links the calls: a query takes it from the
 * settings while it is unknown, a successful login sets it and Logout ends it.
 */
#include "engine/PlatformSdk.h"

#include <mutex>

#include "CallbackThread.h"
#include "detail/EngineState.h"
#include "engine/Settings.h"

namespace engine {
namespace {

struct PlatformState {
    std::mutex mutex;
    bool initialized = false;
    PlatformCoreOptions core;
    std::vector<ComplianceOptions> modules;
    PlatformSdk::ComplianceCallback compliance;
    std::optional<bool> signedIn;  // unknown until the first question; then kept like a real session
    int loginCount = 0;
    std::vector<std::string> lastScopes;
    std::string lastComplianceUnionId;
};

// The thread is the last member: it ends first, and the jobs it still runs find the state whole.
struct PlatformSdkModule {
    PlatformState state;
    detail::CallbackThread thread;
};

PlatformSdkModule& Sdk() {
    return detail::StateOf<PlatformSdkModule>(detail::Module::PlatformSdk);
}

PlatformState& State() {
    return Sdk().state;
}

detail::CallbackThread& Thread() {
    return Sdk().thread;
}

// Builds the account afresh from the settings, so a changed setting shows in the next query or
// login. It uses no shared state, so callers need not hold the mutex.
PlatformAccount ScriptedAccount() {
    PlatformAccount account;
    account.openId = Settings::Get("sdk_account_open_id", "stand-in-open-id");
    account.unionId = Settings::Get("sdk_account_union_id", "stand-in-union-id");
    account.name = Settings::Get("sdk_account_name", "Player");
    account.accessToken.kid = Settings::Get("sdk_account_token_kid", "stand-in-kid");
    account.accessToken.tokenType = "mac";
    account.accessToken.macKey = Settings::Get("sdk_account_mac_key", "");
    account.accessToken.macAlgorithm = "hmac-sha-1";
    return account;
}

// Reads the scripted session the first time anyone asks; later logins and logouts change it.
bool SignedIn(PlatformState& state) {
    // The caller must hold the mutex, since this may write. Only "present" counts as signed in: a
    // first query while the setting is "failing" fixes the session as signed out, and changing the
    // setting afterwards does not help until a login or a reset.
    if (!state.signedIn) state.signedIn = Settings::Get("sdk_account_query", "present") == "present";
    return *state.signedIn;
}

}  // namespace

// A repeated call replaces the options and the modules; nothing is merged.
void PlatformSdk::Init(const PlatformCoreOptions& core, const std::vector<ComplianceOptions>& modules) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.core = core;
    state.modules = modules;
    state.initialized = true;
}

bool PlatformSdk::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

void PlatformSdk::RegisterComplianceCallback(ComplianceCallback callback) {
    std::lock_guard lock(State().mutex);
    State().compliance = std::move(callback);
}

void PlatformSdk::StartCompliance(const std::string& unionId) {
    auto& state = State();
    ComplianceCallback callback;
    {
        std::lock_guard lock(state.mutex);
        state.lastComplianceUnionId = unionId;
        // Copied out so that the callback runs without the mutex and may call back into this
        // class. Registering another one later does not change a job already posted.
        callback = state.compliance;
    }
    // Without a callback the union id is still recorded, but nothing is posted.
    if (!callback) return;
    int code = Settings::GetInt("sdk_compliance_code", 500);
    std::string message = Settings::Get("sdk_compliance_message", "");
    Thread().Post([callback, code, message] { callback(code, message); });
}

std::shared_ptr<PlatformSdk::AccountQuery> PlatformSdk::GetCurrentAccount() {
    auto task = AccountQuery::Create();
    auto& state = State();
    // Read at every query, unlike the session: "failing" makes the query fail even while the
    // player is signed in.
    std::string mode = Settings::Get("sdk_account_query", "present");
    std::string error = Settings::Get("sdk_account_query_error", "account store unavailable");
    bool signedIn;
    {
        std::lock_guard lock(state.mutex);
        signedIn = SignedIn(state);
    }
    PlatformAccount account = ScriptedAccount();
    // The session is a copy from the call, so a Logout before the job runs does not change this
    // answer. Being signed out is a successful result without an account, not a failure.
    Thread().Post([task, mode, error, signedIn, account] {
        if (mode == "failing")
            task->SetFailed(error);
        else if (signedIn)
            task->SetResult(account);
        else
            task->SetResult(std::nullopt);
    });
    // The job may already have settled the task by the time the caller gets it.
    return task;
}

std::shared_ptr<PlatformSdk::LoginTask> PlatformSdk::Login(const std::vector<std::string>& scopes) {
    auto task = LoginTask::Create();
    auto& state = State();
    std::string mode = Settings::Get("sdk_login", "success");
    std::string error = Settings::Get("sdk_login_error", "network error");
    {
        std::lock_guard lock(state.mutex);
        state.loginCount++;
        state.lastScopes = scopes;
        // The session changes at the call, before the task settles, so a query made right after
        // Login already finds the player signed in. A cancelled or failed login leaves an existing
        // session as it was.
        if (mode == "success") state.signedIn = true;
    }
    PlatformAccount account = ScriptedAccount();
    // A mode other than success or cancelled fails with the error text.
    Thread().Post([task, mode, error, account] {
        if (mode == "success")
            task->SetResult(account);
        else if (mode == "cancelled")
            task->SetCancelled();
        else
            task->SetFailed(error);
    });
    return task;
}

void PlatformSdk::Logout() {
    std::lock_guard lock(State().mutex);
    // Stores false instead of clearing the value: an unknown session would be read from the
    // settings again, and the next query could sign the player back in.
    State().signedIn = false;
}

const PlatformCoreOptions& PlatformSdk::InitOptions() {
    return State().core;
}
const std::vector<ComplianceOptions>& PlatformSdk::InitModules() {
    return State().modules;
}

int PlatformSdk::LoginCount() {
    std::lock_guard lock(State().mutex);
    return State().loginCount;
}

// Returns a copy made under the lock, so a login on another thread cannot change it while the
// caller reads it.
std::vector<std::string> PlatformSdk::LastLoginScopes() {
    std::lock_guard lock(State().mutex);
    return State().lastScopes;
}

std::string PlatformSdk::LastComplianceUnionId() {
    std::lock_guard lock(State().mutex);
    return State().lastComplianceUnionId;
}

void PlatformSdk::WaitIdle() {
    Thread().WaitIdle();
}

void PlatformSdk::ResetForTests() {
    // Waits before locking: a callback that calls into this class would block on the mutex while
    // this waited for it to end.
    Thread().WaitIdle();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.initialized = false;
    state.core = {};
    state.modules.clear();
    state.compliance = {};
    // Back to unknown, so the next query takes the session from the settings again.
    state.signedIn.reset();
    state.loginCount = 0;
    state.lastScopes.clear();
    state.lastComplianceUnionId.clear();
}

}  // namespace engine
