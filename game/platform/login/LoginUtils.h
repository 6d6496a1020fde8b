#pragma once

#include <string>

#include "platform/login/ILoginUtils.h"

namespace Varnholt {

class LoginUtils : public ILoginUtils {
public:
    void InitSDK() override;
    std::shared_ptr<engine::Task<bool>> Login() override;
    std::shared_ptr<engine::Task<engine::PlatformAccessToken>> GetAccessToken() override;
    std::shared_ptr<engine::Task<bool>> CheckLoginStateAndUserData() override;
    void Logout() override;

    // The account as the log may show it: ids and name, never the token or its key.
    static std::string AccountLogText(const engine::PlatformAccount& account);

private:
    // Would start the age-compliance check; nothing in the game starts it yet.
    void startAnti();
};

}  // namespace Varnholt
