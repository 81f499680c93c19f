#include "weather/location_reply.h"

#include <optional>

#include "weather/reply_text.h"

namespace weather {
namespace {

void EraseThroughFirst(std::wstring& t, wchar_t c) {
    const std::size_t at = t.find(c);
    if (at != std::wstring::npos) t.erase(0, at + 1);
}

std::wstring WithoutLast(const std::wstring& name) { return name.empty() ? name : name.substr(0, name.size() - 1); }

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring Trimmed(std::wstring_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return std::wstring(t);
}

// The value of `var <name>=` in a script of assignments: the text between the
// quotes, or a bare value up to the next ";". Nothing without the assignment.
std::optional<std::wstring> Assigned(const std::wstring& script, std::wstring_view name) {
    const std::wstring start = L"var " + std::wstring(name);
    for (std::size_t at = script.find(start); at != std::wstring::npos; at = script.find(start, at + 1)) {
        std::size_t i = at + start.size();
        while (i < script.size() && IsSpace(script[i])) ++i;
        if (i == script.size() || script[i] != L'=') continue;  // another name that begins alike
        ++i;
        while (i < script.size() && IsSpace(script[i])) ++i;
        if (i < script.size() && script[i] == L'"') {
            const std::size_t end = script.find(L'"', i + 1);
            if (end == std::wstring::npos) return std::nullopt;
            return script.substr(i + 1, end - i - 1);
        }
        return Trimmed(std::wstring_view(script).substr(i, script.find(L';', i) - i));
    }
    return std::nullopt;
}

// var ip="61.140.93.216";var id="101280101";var addr="广东,广州,广州";
// The place is the address without a part repeating the one before it; the
// city, for a lookup by name, is its second part.
void ParseAssignments(const std::wstring& reply, LocationInfo& location) {
    location.firstField = Assigned(reply, L"ip").value_or(L"");
    const std::wstring id = Assigned(reply, L"id").value_or(L"");
    location.detectedCode = IsCityCode(id) ? id : std::wstring();
    std::vector<std::wstring> parts;
    const std::wstring addr = Assigned(reply, L"addr").value_or(L"");
    for (std::size_t from = 0; from <= addr.size();) {
        const std::size_t comma = addr.find(L',', from);
        const std::size_t end = comma == std::wstring::npos ? addr.size() : comma;
        std::wstring part = Trimmed(std::wstring_view(addr).substr(from, end - from));
        if (!part.empty()) parts.push_back(std::move(part));
        from = end + 1;
    }
    location.detectedPlace.clear();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (i == 0 || parts[i] != parts[i - 1]) location.detectedPlace += parts[i];
    location.detectedCity = parts.size() >= 2 ? parts[1] : parts.empty() ? std::wstring() : parts[0];
}

// X("a","b","c","d"); : the fields by plain character searches.
void ParseQuotedList(const std::wstring& reply, LocationInfo& location) {
    std::wstring t = reply;
    EraseThroughFirst(t, L'"');
    const std::size_t last = t.rfind(L'"');
    t.erase(last == std::wstring::npos ? 0 : last);

    const std::size_t lastQuote = t.rfind(L'"');
    location.detectedCity = lastQuote == std::wstring::npos ? t : t.substr(lastQuote + 1);
    const std::size_t firstQuote = t.find(L'"');
    location.firstField = firstQuote == std::wstring::npos ? std::wstring() : t.substr(0, firstQuote);

    EraseThroughFirst(t, L',');
    EraseThroughFirst(t, L',');
    std::wstring place;
    for (const wchar_t c : t)
        if (c != L'"' && c != L',' && c != L')' && c != L';') place += c;
    location.detectedPlace = place;
    location.detectedCode.clear();
}

}  // namespace

bool IsCityCode(std::wstring_view code) {
    if (code.size() != 9 || code.substr(0, 3) != L"101") return false;
    for (const wchar_t c : code)
        if (c < L'0' || c > L'9') return false;
    return true;
}

void ParseLocationReply(const std::wstring& reply, LocationInfo& location) {
    if (Assigned(reply, L"id"))
        ParseAssignments(reply, location);
    else
        ParseQuotedList(reply, location);
    for (std::wstring* text : {&location.detectedCity, &location.detectedPlace, &location.firstField})
        *text = CleanText(*text, kMaxLocationText);
}

std::vector<std::wstring> CityCodeKeys(const LocationInfo& location) {
    std::vector<std::wstring> names;
    if (!location.city.empty())
        names = {WithoutLast(location.region), location.region, location.city, WithoutLast(location.city)};
    else
        names = {WithoutLast(location.detectedCity), location.detectedCity};
    std::vector<std::wstring> keys;
    for (std::wstring& name : names)
        if (!name.empty()) keys.push_back(std::move(name));
    return keys;
}

}  // namespace weather
