/*
 * Filters a string down to the characters XML 1.0 allows, walking it once and treating surrogates
 * as pairs where wchar_t is 16 bits wide.
 */
#include "config/xml_text.h"

namespace config {
namespace {

bool IsHighSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(unsigned c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsXmlChar(unsigned c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::wstring XmlSafeText(const std::wstring& text) {
    std::wstring safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (IsHighSurrogate(c)) {
                // Both halves are copied here because IsXmlChar rejects each alone. U+1F382
                // arrives as D83C DF82: both are appended, and the inner ++i keeps the low half
                // from being met again.
                if (i + 1 < text.size() && IsLowSurrogate(static_cast<unsigned>(text[i + 1]))) {
                    safe += text[i];
                    safe += text[++i];
                }
                continue;  // a lone half
            }
            if (IsLowSurrogate(c)) continue;
        }
        if (IsXmlChar(c)) safe += text[i];
    }
    return safe;
}

}  // namespace config
