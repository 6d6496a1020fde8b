#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Varnholt {

// Reads an HTTP date of the exact form "ddd, dd MMM yyyy HH:mm:ss GMT" (RFC 1123) as whole Unix
// seconds. On failure gives nullopt and says why in `error`.
std::optional<std::int64_t> ParseHttpDate(std::string_view text, std::string& error);

}  // namespace Varnholt
