#pragma once

#include <string>
#include <string_view>

namespace engine {

class Crypto {
public:
    // SHA-1 of the bytes as 40 lower-case hex digits. Text is hashed as the UTF-8 bytes it holds.
    static std::string Sha1Hex(std::string_view bytes);
};

}  // namespace engine
