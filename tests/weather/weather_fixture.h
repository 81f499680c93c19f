// The recorded replies of the tests (tests/fixtures/weather) and what the
// program should take from them. Portable; the native and the Windows tests
// share it.
#pragma once

#include <ctime>
#include <string>

#include "tests/support/fixtures.h"
#include "tools/clocktext/utf8.h"

namespace test {

// A UTF-8 file below tests/fixtures, as text.
inline std::wstring FixtureText(const std::string& name) { return clocktext::FromUtf8(FixtureBytes(name)); }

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

// A day as a reader gives it.
struct RecordedDay {
    const wchar_t *temperature, *weather, *image, *wind;
};

// Beijing's December week of the second service's recorded reply
// (open-meteo-beijing.json, which the local stand-in serves too), in the
// weather service's words: WMO 3, 0, 71, 45, 2; wind 4.1 m/s from 340°, 5.8
// from 315°, 2.9, 1.8, 3.4 from 23°.
inline const RecordedDay kOpenMeteoWeek[5] = {
    {L"8℃~-2℃", L"阴", L"2", L"北风3-4级"},     {L"6℃~-5℃", L"晴", L"0", L"西北风4-5级"},
    {L"2℃~-6℃", L"小雪", L"14", L"微风"},       {L"3℃~-5℃", L"雾", L"18", L"微风"},
    {L"5℃~-3℃", L"多云", L"1", L"东北风3-4级"},
};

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
