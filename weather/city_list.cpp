/*
 * Reads name=value lines from decoded INI text in a single forward pass that returns at the first
 * match. ListedCityCode repeats that pass for each key, so the order of the keys decides, not the
 * order of the lines.
 */
#include "weather/city_list.h"

#include "weather/location_reply.h"

namespace weather {
namespace {

std::wstring_view Trim(std::wstring_view s) {
    // The carriage return is what CRLF text leaves after the split at line feeds; U+3000 is the
    // ideographic space.
    const auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\x3000'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::wstring ProfileValue(std::wstring_view text, std::wstring_view section, std::wstring_view key) {
    // An empty key would otherwise match a line such as "=5".
    if (key.empty()) return {};
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find(L'\n');
        std::wstring_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == L';') continue;
        if (line.front() == L'[') {
            const std::size_t close = line.find(L']');
            // A header without "]" also ends the current section, so the lines below it match
            // nothing.
            inSection = close != std::wstring_view::npos && Trim(line.substr(1, close - 1)) == section;
            continue;
        }
        const std::size_t equals = line.find(L'=');
        if (!inSection || equals == std::wstring_view::npos || Trim(line.substr(0, equals)) != key) continue;
        std::wstring_view value = Trim(line.substr(equals + 1));
        // Needs two characters, or a lone quote would count as both ends.
        if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
            value = value.substr(1, value.size() - 2);
        return std::wstring(value);
    }
    return {};
}

std::wstring ListedCityCode(std::wstring_view list, const std::vector<std::wstring>& keys) {
    for (const std::wstring& key : keys)
        if (std::wstring code = ProfileValue(list, L"CityList", key); IsCityCode(code)) return code;
    return {};
}

}  // namespace weather
