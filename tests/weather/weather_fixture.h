// The recorded forecast page of the tests (tests/fixtures/weather), what the
// program should take from it, and small edits of it. Portable; the native
// and the Windows tests share it.
#pragma once

#include <ctime>
#include <string>

#include "tests/support/fixtures.h"
#include "tools/clocktext/utf8.h"

namespace test {

// A UTF-8 file below tests/fixtures, as text.
inline std::wstring FixtureText(const std::string& name) { return clocktext::FromUtf8(FixtureBytes(name)); }

inline std::wstring ForecastFixture() { return FixtureText("weather/101010100.html"); }

// The second service's recorded reply with a "padding" member of `fill`
// characters, `bytes` bytes long as UTF-8 (or up to two less, for a fill of
// three bytes).
inline std::wstring PaddedOpenMeteoReply(std::size_t bytes, wchar_t fill = L'x') {
    std::wstring reply = FixtureText("weather/open-meteo-beijing.json");
    reply.erase(reply.find_last_not_of(L"\r\n") + 1);
    reply.insert(reply.size() - 1, L",\"padding\":\"\"");
    const std::size_t size = clocktext::ToUtf8(reply).size();
    const std::size_t fillBytes = clocktext::ToUtf8(std::wstring(1, fill)).size();
    if (bytes > size) reply.insert(reply.size() - 2, std::wstring((bytes - size) / fillBytes, fill));
    return reply;
}

// The page's five days as the program reads them. The page describes six
// days and carries more keys than the pattern lists; each extra pair lands in
// the group before it, and the value taken ends at its own closing quote, so
// the fourth day's wind and the fifth day's texts are theirs alone. The fifth
// day has no image or wind of its own.
struct RecordedDay {
    const wchar_t *temperature, *weather, *image, *imageTitle, *wind;
};
inline const RecordedDay kRecordedDays[5] = {
    {L"27℃~14℃", L"晴转多云", L"0", L"晴", L"微风"},
    {L"25℃~13℃", L"多云", L"1", L"多云", L"北风3-4级转微风"},
    {L"28℃~15℃", L"阴转小雨", L"2", L"阴", L"微风"},
    {L"26℃~14℃", L"小雨转多云", L"7", L"小雨", L"南风4-5级转3-4级"},
    {L"24℃~12℃", L"晴", L"", L"", L""},
};
inline const wchar_t* const kRecordedReminder =
    L"天气较好，建议着薄型套装或牛仔衫裤等春秋过渡装。年老体弱者宜着套装、夹克衫等。";

// Beijing's December week of the second service's recorded reply
// (open-meteo-beijing.json, which the local stand-in serves too), in the
// weather service's words: WMO 3, 0, 71, 45, 2; wind 4.1 m/s from 340°, 5.8
// from 315°, 2.9, 1.8, 3.4 from 23°.
inline const RecordedDay kOpenMeteoWeek[5] = {
    {L"8℃~-2℃", L"阴", L"2", L"阴", L"北风3-4级"},       {L"6℃~-5℃", L"晴", L"0", L"晴", L"西北风4-5级"},
    {L"2℃~-6℃", L"小雪", L"14", L"小雪", L"微风"},       {L"3℃~-5℃", L"雾", L"18", L"雾", L"微风"},
    {L"5℃~-3℃", L"多云", L"1", L"多云", L"东北风3-4级"},
};

// `page` with the pair of `key` taken out, or with `insert` put in front of it.
inline std::wstring WithoutPair(std::wstring page, const std::wstring& key) {
    const std::size_t at = page.find(L"\"" + key + L"\":\"");
    if (at == std::wstring::npos) return page;
    const std::size_t end = page.find(L"\",", at + key.size() + 4);
    page.erase(at, end + 2 - at);
    return page;
}

inline std::wstring InsertBefore(std::wstring page, const std::wstring& key, const std::wstring& insert) {
    const std::size_t at = page.find(L"\"" + key + L"\":\"");
    if (at != std::wstring::npos) page.insert(at, insert);
    return page;
}

inline std::tm LocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

}  // namespace test
