/*
 * Turns the callbacks of the platform SDK into tasks a routine can await. Login, GetAccessToken
 * and CheckLoginStateAndUserData create a task, return it at once and settle it later from a
 * main-thread continuation. The continuations hold the task by shared pointer, so it outlives the
 * method that made it. Wherever a query or login yields an account, its open id goes to
 * TapSDKUtils, which keeps it for the rest of the game.
 */
#include "platform/login/LoginUtils.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt {

using engine::PlatformSdk;

void LoginUtils::InitSDK() {
    TapSDKUtils::Init();
}

// Works in two stages: an account the SDK already knows settles the task with true, and only
// otherwise is the login started. The task is never set to failed, so false stands for both a
// cancelled and a failed login, and only the log tells them apart.
std::shared_ptr<engine::Task<bool>> LoginUtils::Login() {
    auto result = engine::Task<bool>::Create();
    PlatformSdk::GetCurrentAccount()->ContinueOnMainThread([result](const PlatformSdk::AccountQuery& query) {
        if (query.IsSucceeded() && query.Result()) {
            TapSDKUtils::RecordOpenId(query.Result()->openId);
            engine::Debug::Log("当前已登录，可以进入游戏！");
            result->SetResult(true);
            return;
        }
        // A failed query must still end in a result, or the start-up gate would wait forever;
        // the login below decides instead.
        if (!query.IsSucceeded()) engine::Debug::Log("获取用户信息失败 " + query.Error());
        engine::Debug::Log("当前未登录，接下来开始登录。。。");
        // The inner continuation captures the same task, and the early return above keeps the two
        // stages from both setting a result.
        PlatformSdk::Login({"public_profile"})
            ->ContinueOnMainThread([result](const PlatformSdk::LoginTask& login) {
                if (login.IsSucceeded()) {
                    TapSDKUtils::RecordOpenId(login.Result().openId);
                    engine::Debug::Log("登录成功，当前账户的信息：" + AccountLogText(login.Result()));
                    result->SetResult(true);
                } else if (login.IsCancelled()) {
                    engine::Debug::Log("登录取消。。。");
                    result->SetResult(false);
                } else {
                    engine::Debug::Log("登录失败：" + login.Error());
                    result->SetResult(false);
                }
            });
    });
    return result;
}

// Starts no login by itself. A missing account is reported as a failed task, because a result here
// has to be a real token.
std::shared_ptr<engine::Task<engine::PlatformAccessToken>> LoginUtils::GetAccessToken() {
    auto result = engine::Task<engine::PlatformAccessToken>::Create();
    PlatformSdk::GetCurrentAccount()->ContinueOnMainThread([result](const PlatformSdk::AccountQuery& query) {
        if (!query.IsSucceeded()) {
            result->SetFailed(query.Error());
        } else if (!query.Result()) {
            result->SetFailed("no account is signed in");
        } else {
            TapSDKUtils::RecordOpenId(query.Result()->openId);
            result->SetResult(query.Result()->accessToken);
        }
    });
    return result;
}

// A failed query becomes false, the same answer as being signed out, so callers need no failure
// branch.
std::shared_ptr<engine::Task<bool>> LoginUtils::CheckLoginStateAndUserData() {
    auto result = engine::Task<bool>::Create();
    PlatformSdk::GetCurrentAccount()->ContinueOnMainThread([result](const PlatformSdk::AccountQuery& query) {
        if (!query.IsSucceeded()) {
            engine::Debug::Log("获取用户信息失败 " + query.Error());
            result->SetResult(false);
            return;
        }
        if (query.Result()) TapSDKUtils::RecordOpenId(query.Result()->openId);
        result->SetResult(query.Result().has_value());
    });
    return result;
}

void LoginUtils::Logout() {
    PlatformSdk::Logout();
}

// Compliance is started with the union id, not the open id recorded just before. Without an
// account it ends silently, as there is no task to settle.
void LoginUtils::startAnti() {
    PlatformSdk::GetCurrentAccount()->ContinueOnMainThread([](const PlatformSdk::AccountQuery& query) {
        if (!query.IsSucceeded() || !query.Result()) return;
        TapSDKUtils::RecordOpenId(query.Result()->openId);
        PlatformSdk::StartCompliance(query.Result()->unionId);
    });
}

std::string LoginUtils::AccountLogText(const engine::PlatformAccount& account) {
    nlohmann::ordered_json text;
    text["openid"] = account.openId;
    text["unionid"] = account.unionId;
    text["name"] = account.name;
    // Indent -1 keeps the text on one log line, and the replace handler swaps invalid UTF-8, say
    // in a name, for a substitute character where dump would otherwise throw.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Varnholt
