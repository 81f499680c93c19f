// Text that an XML 1.0 document can carry.
#pragma once

#include <string>

namespace config {

// `text` without the characters XML 1.0 cannot hold: controls other than
// tab, line feed and carriage return, surrogates that are not a pair, and
// U+FFFE / U+FFFF. A document with one of them would not read back.
std::wstring XmlSafeText(const std::wstring& text);

}  // namespace config
