#include "core/weather_row.h"

#include <optional>

namespace core {
namespace {

constexpr std::wstring_view kDegrees = L"℃";
constexpr std::wstring_view kSeparator = L" · ";

// "-3℃" or "27℃": its digits with their sign, else nothing.
std::optional<std::wstring_view> Degrees(std::wstring_view text) {
    if (text.size() <= kDegrees.size() || text.substr(text.size() - kDegrees.size()) != kDegrees) return std::nullopt;
    const std::wstring_view number = text.substr(0, text.size() - kDegrees.size());
    const std::size_t first = number[0] == L'-' ? 1 : 0;
    if (first == number.size() || number.size() - first > 3) return std::nullopt;
    for (std::size_t i = first; i < number.size(); ++i)
        if (number[i] < L'0' || number[i] > L'9') return std::nullopt;
    return number;
}

int Value(std::wstring_view number) {
    int value = 0;
    for (const wchar_t c : number)
        if (c != L'-') value = value * 10 + (c - L'0');
    return number[0] == L'-' ? -value : value;
}

// "32℃~27℃" as "27~32℃": low to high with one sign of degrees.
std::wstring Ascending(std::wstring_view range) {
    const std::size_t tilde = range.find(L'~');
    if (tilde == std::wstring_view::npos) return std::wstring(range);
    const auto a = Degrees(range.substr(0, tilde)), b = Degrees(range.substr(tilde + 1));
    if (!a || !b) return std::wstring(range);
    const bool descending = Value(*a) > Value(*b);
    const std::wstring_view low = descending ? *b : *a, high = descending ? *a : *b;
    return std::wstring(low) + L"~" + std::wstring(high) + std::wstring(kDegrees);
}

}  // namespace

std::wstring WeatherRow(std::wstring_view weather, std::wstring_view range) {
    std::wstring row(weather);
    if (range.empty()) return row;
    if (!row.empty()) row += kSeparator;
    return row + Ascending(range);
}

}  // namespace core
