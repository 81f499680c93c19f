#include "weather/live_reply.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <map>

#include <nlohmann/json.hpp>

#include "weather/fetched_forecast.h"
#include "weather/open_meteo_forecast.h"
#include "weather/record_dates.h"
#include "weather/reply_text.h"
#include "weather/service_weather.h"
#include "weather/shallow_json.h"

namespace weather {
namespace {

using Json = nlohmann::json;

// The block (0), its members (1), fc.f and alarmDZ.w's entries (2) and their
// values (3); nothing deeper is kept.
constexpr int kDepthRead = 3;
// A block nested deeper than this is no block of the service's.
constexpr int kDeepestBlock = 16;
constexpr std::size_t kMaxDays = 5;
constexpr const char* kMissing = "999";
constexpr double kMissingNumber = 999;

// --- splitting the line into its assignments ------------------------------------

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
bool IsNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'$';
}

// Where the object that opens at `at` ends (one past its closing brace), or
// npos when it does not close or nests too deep. Brackets inside strings do
// not count.
std::size_t ObjectEnd(std::wstring_view text, std::size_t at) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (inString) {
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                inString = false;
        } else if (c == L'"') {
            inString = true;
        } else if (c == L'{' || c == L'[') {
            if (++depth > kDeepestBlock) return std::wstring_view::npos;
        } else if (c == L'}' || c == L']') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::wstring_view::npos;
}

// The `var NAME = {...}` assignments of the reply, by name; a later one of a
// name wins, as in the browser. Reading stops at the first thing that is not
// such an assignment.
std::map<std::wstring, std::wstring_view> Assignments(std::wstring_view text) {
    std::map<std::wstring, std::wstring_view> blocks;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (IsSpace(text[i]) || text[i] == L';')) ++i;
    };
    for (;;) {
        skip();
        if (text.substr(i, 3) != L"var" || i + 3 >= text.size() || !IsSpace(text[i + 3])) break;
        i += 3;
        skip();
        const std::size_t nameAt = i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        const std::wstring name(text.substr(nameAt, i - nameAt));
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (name.empty() || i >= text.size() || text[i] != L'=') break;
        ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != L'{') break;
        const std::size_t end = ObjectEnd(text, i);
        if (end == std::wstring_view::npos) break;
        blocks[name] = text.substr(i, end - i);
        i = end;
    }
    return blocks;
}

Json ParseBlock(const std::map<std::wstring, std::wstring_view>& blocks, const wchar_t* name) {
    const auto at = blocks.find(name);
    if (at == blocks.end()) return Json();
    Json block = ParseShallow(at->second, kDepthRead);
    return block.is_object() ? block : Json();
}

// --- values -----------------------------------------------------------------------

// UTF-8 that the parser has checked, as wide text.
std::wstring Wide(const std::string& utf8) {
    std::wstring out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        auto c = static_cast<char32_t>(extra ? lead & (0x3F >> extra) : lead);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        i += static_cast<std::size_t>(extra) + 1;
        if (sizeof(wchar_t) == 2 && c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto at = object.find(name);
    return at == object.end() ? nullptr : &*at;
}

// A text member, cleaned and cut; empty when missing, "999" or not a text.
std::wstring Text(const Json& object, const char* name, std::size_t maxChars) {
    const Json* value = Member(object, name);
    if (!value || !value->is_string()) return {};
    const std::string& raw = value->get_ref<const std::string&>();
    if (raw == kMissing) return {};
    return CleanText(Wide(raw), maxChars);
}

// `number` when it is within [low, high] and not the service's missing 999.
std::optional<double> Usable(double number, double low, double high) {
    if (number == kMissingNumber || !std::isfinite(number) || number < low || number > high) return std::nullopt;
    return number;
}

// A number as the service writes it ("18.3", "-2") within [low, high].
std::optional<double> ParseNumber(const std::string& raw, double low, double high) {
    if (raw.empty() || raw.size() > 12) return std::nullopt;
    std::size_t digits = 0, points = 0;
    for (std::size_t i = raw[0] == '-' ? 1 : 0; i < raw.size(); ++i) {
        if (raw[i] >= '0' && raw[i] <= '9')
            ++digits;
        else if (raw[i] != '.' || ++points > 1)
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return Usable(std::strtod(raw.c_str(), nullptr), low, high);
}

// A number member, sent as text or as a number, within [low, high]; nothing
// when missing, 999 (as text or as a number) or anything else.
std::optional<double> Number(const Json& object, const char* name, double low, double high) {
    const Json* value = Member(object, name);
    if (!value) return std::nullopt;
    if (value->is_string()) return ParseNumber(value->get_ref<const std::string&>(), low, high);
    if (!value->is_number()) return std::nullopt;
    return Usable(value->get<double>(), low, high);
}

std::optional<int> WholeNumber(const Json& object, const char* name, int low, int high) {
    const std::optional<double> n = Number(object, name, low, high);
    if (!n || *n != std::floor(*n)) return std::nullopt;
    return static_cast<int>(*n);
}

// "M/D" (a slash the reply escaped is one already): the month and the day.
bool MonthDay(const std::wstring& text, int& month, int& day) {
    const std::size_t slash = text.find(L'/');
    if (slash == std::wstring::npos || slash == 0 || slash > 2 || text.size() - slash - 1 < 1 ||
        text.size() - slash - 1 > 2)
        return false;
    month = day = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == slash) continue;
        if (text[i] < L'0' || text[i] > L'9') return false;
        int& part = i < slash ? month : day;
        part = part * 10 + (text[i] - L'0');
    }
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// "HH:MM" as the service writes its times, checked.
bool IsClockTime(const std::wstring& text) {
    if (text.size() != 5 || text[2] != L':') return false;
    for (const std::size_t i : {0u, 1u, 3u, 4u})
        if (text[i] < L'0' || text[i] > L'9') return false;
    return (text[0] - L'0') * 10 + (text[1] - L'0') < 24 && text[3] < L'6';
}

std::wstring Degrees(double value) { return std::to_wstring(std::lround(value)) + L"℃"; }

// --- the blocks ------------------------------------------------------------------

constexpr double kLowest = -90, kHighest = 60;  // °C, as for the second service

// Day and night weather "多云转阴", or one of them; the image is the day's,
// else the night's (the day's may be gone in the evening).
void ReadWeather(const Json& day, ForecastRecord& record) {
    const std::optional<int> numbers[] = {WholeNumber(day, "fa", 0, 998), WholeNumber(day, "fb", 0, 998)};
    const wchar_t* texts[2] = {};
    for (int k = 0; k < 2; ++k)
        if (numbers[k]) texts[k] = ServiceWeatherText(*numbers[k]);
    if (texts[0] && texts[1] && std::wcscmp(texts[0], texts[1]) != 0)
        record.weather = std::wstring(texts[0]) + L"转" + texts[1];
    else if (texts[0] || texts[1])
        record.weather = texts[0] ? texts[0] : texts[1];
    const int shown = texts[0] ? 0 : 1;
    if (texts[shown]) record.image = std::to_wstring(*numbers[shown]);
}

void ReadTemperature(const Json& day, ForecastRecord& record, double* maximum) {
    std::optional<double> high = Number(day, "fc", kLowest, kHighest);
    std::optional<double> low = Number(day, "fd", kLowest, kHighest);
    if (high && low && *high < *low) high = low = std::nullopt;
    if (high && low)
        record.temperature = TemperatureText(*high, *low);
    else if (high || low)
        record.temperature = Degrees(high ? *high : *low);
    if (maximum && high) *maximum = *high;
}

// The day's wind: direction and force ("南风" "4-5级").
std::wstring Wind(const Json& day) {
    const std::wstring direction = Text(day, "fe", kMaxShortText);
    const std::wstring force = Text(day, "fg", kMaxShortText);
    return direction + force;
}

// The days of fc.f from today on, each dated the day after the one before.
bool ReadDays(const Json& fc, const std::tm& today, FetchedForecast& forecast, double* todaysMaximum) {
    const Json* days = Member(fc, "f");
    if (!days || !days->is_array() || days->empty()) return false;
    for (std::size_t k = 0; k < days->size() && k < kMaxDays; ++k) {
        const Json& day = (*days)[k];
        const std::tm date = DayAfter(today, static_cast<int>(k));
        int month = 0, dayOfMonth = 0;
        if (!day.is_object() || !MonthDay(Text(day, "fi", kMaxShortText), month, dayOfMonth) ||
            month != date.tm_mon + 1 || dayOfMonth != date.tm_mday) {
            if (k == 0) return false;  // stale, or no date to tell
            break;
        }
        ForecastRecord& record = forecast.records[k];
        ReadWeather(day, record);
        ReadTemperature(day, record, k == 0 ? todaysMaximum : nullptr);
        record.wind = Wind(day);
        if (k < forecast.days.size())
            forecast.days[k] = {record.temperature, record.weather, record.image, record.wind};
    }
    return true;
}

// dataSK's weathercode, "d02" by day or "n02" by night: the image number of
// now's weather, when it names one the service is known to send.
std::wstring NowImage(const std::wstring& code) {
    if (code.size() < 2 || code.size() > 4 || (code[0] != L'd' && code[0] != L'n')) return {};
    int number = 0;
    for (std::size_t i = 1; i < code.size(); ++i) {
        if (code[i] < L'0' || code[i] > L'9') return {};
        number = number * 10 + (code[i] - L'0');
    }
    return ServiceWeatherText(number) ? std::to_wstring(number) : std::wstring();
}

// dataSK: now, when its temperature is there (and its date, when it names
// one, is today's).
WeatherNow ReadNow(const Json& sk, const std::tm& today) {
    WeatherNow now;
    const std::optional<double> temperature = Number(sk, "temp", kLowest, kHighest);
    if (!temperature) return now;
    const std::wstring date = Text(sk, "date", kMaxShortText);  // "10月03日(星期六)"
    wchar_t expected[16];
    std::swprintf(expected, 16, L"%02d月%02d日", today.tm_mon + 1, today.tm_mday);
    if (!date.empty() && date.compare(0, 6, expected) != 0) return now;
    now.temperature = Degrees(*temperature);
    now.weather = Text(sk, "weather", kMaxShortText);
    now.image = NowImage(Text(sk, "weathercode", kMaxShortText));
    if (const Json* sd = Member(sk, "SD"); sd && sd->is_string()) {  // "58%"
        std::string humidity = sd->get_ref<const std::string&>();
        if (!humidity.empty() && humidity.back() == '%') humidity.pop_back();
        const std::optional<double> h = ParseNumber(humidity, 0, 100);
        if (h && *h == std::floor(*h)) now.humidity = std::to_wstring(static_cast<int>(*h)) + L"%";
    }
    if (const std::optional<int> aqi = WholeNumber(sk, "aqi", 0, 999)) now.aqi = std::to_wstring(*aqi);
    const std::wstring observed = Text(sk, "time", kMaxShortText);
    if (IsClockTime(observed)) now.observed = observed;
    return now;
}

// "YYYY-MM-DD HH:MM", as alarmDZ dates its warnings.
bool IsIssueTime(const std::wstring& text) {
    if (text.size() != 16 || text[4] != L'-' || text[7] != L'-' || text[10] != L' ') return false;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < L'0' || text[i] > L'9') return false;
    return IsClockTime(text.substr(11));
}

std::wstring WarningLevel(const std::wstring& level) {
    for (const wchar_t* known : {L"蓝色", L"黄色", L"橙色", L"红色"})
        if (level == known) return level;
    return {};
}

// alarmDZ.w: each warning with a title, at most kMaxWarnings.
std::vector<WeatherWarning> ReadWarnings(const Json& alarm) {
    std::vector<WeatherWarning> warnings;
    const Json* list = Member(alarm, "w");
    if (!list || !list->is_array()) return warnings;
    for (const Json& w : *list) {
        if (warnings.size() == kMaxWarnings) break;
        WeatherWarning warning;
        warning.title = Text(w, "w13", kMaxTitleText);
        if (warning.title.empty()) continue;
        warning.kind = Text(w, "w5", kMaxShortText);
        warning.level = WarningLevel(Text(w, "w7", kMaxShortText));
        warning.issued = Text(w, "w8", kMaxShortText);
        if (!IsIssueTime(warning.issued)) warning.issued.clear();
        warning.text = Text(w, "w9", kMaxLongText);
        warnings.push_back(std::move(warning));
    }
    return warnings;
}

}  // namespace

std::wstring LiveDataUrl(const std::wstring& prefix, const std::wstring& code) { return prefix + code + L".html"; }

std::optional<FetchedForecast> ReadLiveReply(std::wstring_view body, const std::tm& today) {
    if (body.empty() || Utf8Length(body) > kMaxLiveReplyBytes) return std::nullopt;
    const auto blocks = Assignments(body);
    FetchedForecast forecast;
    double todaysMaximum = 0;
    bool hasMaximum = false;
    {
        todaysMaximum = kHighest + 1;  // none yet
        if (!ReadDays(ParseBlock(blocks, L"fc"), today, forecast, &todaysMaximum)) return std::nullopt;
        hasMaximum = todaysMaximum <= kHighest;
    }
    forecast.source = ForecastSource::kWeatherPage;
    forecast.now = ReadNow(ParseBlock(blocks, L"dataSK"), today);
    forecast.warnings = ReadWarnings(ParseBlock(blocks, L"alarmDZ"));
    const Json zs = ParseBlock(blocks, L"dataZS");
    if (const Json* indices = Member(zs, "zs")) forecast.reminder = Text(*indices, "ct_des_s", kMaxReminderText);
    if (forecast.reminder.empty() && hasMaximum) forecast.reminder = TemperatureReminder(todaysMaximum);
    return forecast;
}

}  // namespace weather
