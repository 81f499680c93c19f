// Text as the services send it, made fit to show and to store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace weather {

// `text` with what an XML document cannot carry taken out (surrogates
// that are not a pair, U+FFFE and U+FFFF), every control character (C0, DEL,
// C1) made a space, runs of white space made one and the ends trimmed; cut
// after `maxChars` UTF-16 units, never inside a surrogate pair.
std::wstring CleanText(std::wstring_view text, std::size_t maxChars);

// The length of `text` in UTF-8, as a service sent it.
std::size_t Utf8Length(std::wstring_view text);

}  // namespace weather
