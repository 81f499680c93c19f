// JSON read only as deep and as wide as a reader looks, in one pass: a reply
// of many small objects or deep nesting costs time and memory in proportion to
// its length, and what is never looked at is never kept. For the readers of
// the services' replies, which include nlohmann/json themselves.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace weather {

// Past this many entries an array keeps no more: no reply of a service has
// that many where a reader looks.
constexpr std::size_t kMaxKeptEntries = 64;

// `text` parsed with the values nested deeper than `depth` (the root is 0)
// left out, and an array's entries past kMaxKeptEntries; a discarded value
// when `text` is not JSON.
nlohmann::json ParseShallow(std::wstring_view text, int depth);

}  // namespace weather
