// Text that comes from outside the program (a service's reply, a file): the
// characters none of it keeps.
#pragma once

namespace core {

// C0, DEL and C1 (U+0080 to U+009F).
constexpr bool IsControlChar(char32_t c) noexcept { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

constexpr bool IsHighSurrogateCode(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogateCode(char32_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace core
