#pragma once

#include <string>
#include <string_view>

namespace clocktext {

// Conversions between UTF-8 and wide strings (UTF-16 or UTF-32 wchar_t).
// Malformed input becomes U+FFFD.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace clocktext
