#pragma once

#include <string>
#include <utility>

namespace Varnholt {

// The result of one gift-code redemption, as the home view shows it.
class GiftCodeNotificationArgs {
public:
    GiftCodeNotificationArgs(std::string message, bool isSuccess)
        : message(std::move(message)), isSuccess(isSuccess) {}
    const std::string& Message() const { return message; }
    bool IsSuccess() const { return isSuccess; }

private:
    std::string message;
    bool isSuccess;
};

}  // namespace Varnholt
