/*
 * Cuts the IP-location reply apart at its double quotes and commas, then lists the names to look
 * up a city code by. Parsing writes only the detected fields, so user-set ones in the same object
 * survive. A non-empty user-set city makes CityCodeKeys ignore the detected one.
 */
#include "location_reply.h"

namespace weather {
namespace {

void EraseThroughFirst(std::wstring& t, wchar_t c) {
    const std::size_t at = t.find(c);
    if (at != std::wstring::npos) t.erase(0, at + 1);
}

std::wstring WithoutLast(const std::wstring& name) { return name.empty() ? name : name.substr(0, name.size() - 1); }

}  // namespace

void ParseLocationReply(const std::wstring& reply, LocationInfo& location) {
    std::wstring t = reply;
    EraseThroughFirst(t, L'"');
    const std::size_t last = t.rfind(L'"');
    // With a single quote nothing is kept: X("abc is cut to abc, and the erase from 0 empties it.
    t.erase(last == std::wstring::npos ? 0 : last);

    const std::size_t lastQuote = t.rfind(L'"');
    location.detectedCity = lastQuote == std::wstring::npos ? t : t.substr(lastQuote + 1);
    const std::size_t firstQuote = t.find(L'"');
    location.firstField = firstQuote == std::wstring::npos ? std::wstring() : t.substr(0, firstQuote);

    // Drops the first two fields: a","b","c","d becomes "c","d, which the loop strips to cd.
    EraseThroughFirst(t, L',');
    EraseThroughFirst(t, L',');
    std::wstring place;
    for (const wchar_t c : t)
        if (c != L'"' && c != L',' && c != L')' && c != L';') place += c;
    location.detectedPlace = place;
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
