#pragma once

#include <memory>

#include "engine/PlatformSdk.h"
#include "engine/Task.h"

namespace Varnholt {

// Account login through the platform SDK. Tasks complete on the main thread; a routine waits for
// one with `co_await engine::Await(task)`.
class ILoginUtils {
public:
    virtual ~ILoginUtils() = default;
    virtual void InitSDK() = 0;
    // True when an account is signed in afterwards.
    virtual std::shared_ptr<engine::Task<bool>> Login() = 0;
    // Fails when nobody is signed in or the account query fails.
    virtual std::shared_ptr<engine::Task<engine::PlatformAccessToken>> GetAccessToken() = 0;
    // True when the SDK reports a current account.
    virtual std::shared_ptr<engine::Task<bool>> CheckLoginStateAndUserData() = 0;
    virtual void Logout() = 0;
};

}  // namespace Varnholt
