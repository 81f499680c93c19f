// The recorded forecast page of the tests (tests/fixtures/weather), what the
// program should take from it, and small edits of it. Portable; the native
// and the Windows tests share it.
#pragma once

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/clocktext/utf8.h"

namespace test {

inline std::wstring ForecastFixture() {
    std::ifstream in(std::string(RAVLO_FIXTURE_DIR) + "/weather/101010100.html", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return clocktext::FromUtf8(bytes.str());
}

// The page's five days as the program reads them. The page describes six
// days and carries more keys than the pattern lists; each extra pair lands in
// the group before it, so the fourth day's wind and the fifth day's texts
// carry what follows them. The fifth day has no image or wind of its own.
struct RecordedDay {
    const wchar_t *temperature, *weather, *image, *imageTitle, *wind;
};
inline const RecordedDay kRecordedDays[5] = {
    {L"27℃~14℃", L"晴转多云", L"0", L"晴", L"微风"},
    {L"25℃~13℃", L"多云", L"1", L"多云", L"北风3-4级转微风"},
    {L"28℃~15℃", L"阴转小雨", L"2", L"阴", L"微风"},
    {L"26℃~14℃", L"小雨转多云", L"7", L"小雨",
     L"南风4-5级转3-4级\",\"wind5\":\"微风\",\"wind6\":\"微风\",\"fx1\":\"微风\",\"fx2\":\"微风"},
    {L"24℃~12℃\",\"temp6\":\"27℃~15℃", L"晴\",\"weather6\":\"多云转阴", L"", L"", L""},
};
inline const wchar_t* const kRecordedReminder =
    L"天气较好，建议着薄型套装或牛仔衫裤等春秋过渡装。年老体弱者宜着套装、夹克衫等。";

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
