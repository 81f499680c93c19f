#include "weather/open_meteo_reply.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "weather/reply_text.h"
#include "weather/shallow_json.h"

namespace weather {
namespace {

using Json = nlohmann::json;

constexpr const char* kDaily = "daily";
constexpr const char* kUnits = "daily_units";
constexpr const char* kTime = "time";
constexpr const char* kWeatherCode = "weather_code";
constexpr const char* kMaxTemperature = "temperature_2m_max";
constexpr const char* kMinTemperature = "temperature_2m_min";
constexpr const char* kMaxWind = "wind_speed_10m_max";
constexpr const char* kWindDirection = "wind_direction_10m_dominant";

// The root object (0), its members (1), the daily arrays (2), their values (3).
constexpr int kDepthRead = 3;

constexpr const char* kCelsius =
    "\xC2\xB0"
    "C";  // °C in UTF-8
constexpr const char* kMetresPerSecond = "m/s";

const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto at = object.find(name);
    return at == object.end() ? nullptr : &*at;
}

// The array `name` of the daily object when it has `days` entries.
const Json* DailyArray(const Json& daily, const char* name, std::size_t days) {
    const Json* array = Member(daily, name);
    return array && array->is_array() && array->size() == days ? array : nullptr;
}

// A number within [low, high]; booleans and strings are not numbers.
bool NumberIn(const Json& value, double low, double high, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out) && out >= low && out <= high;
}

bool UnitIs(const Json& units, const char* name, const char* unit) {
    const Json* value = Member(units, name);
    return value && value->is_string() && value->get_ref<const std::string&>() == unit;
}

}  // namespace

std::optional<std::vector<OpenMeteoDay>> ReadOpenMeteoReply(std::wstring_view body) {
    if (body.empty() || Utf8Length(body) > kMaxOpenMeteoReplyBytes) return std::nullopt;
    // A malformed body is a discarded value. What lies deeper than the daily
    // arrays' numbers is never kept, nor an array's entries past the longest
    // forecast, so a body of nested arrays costs no more memory than a flat one.
    static_assert(kMaxKeptEntries > kMaxOpenMeteoDays, "an array too long is still seen as one");
    const Json reply = ParseShallow(body, kDepthRead);
    if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
    if (const Json* error = Member(reply, "error"); error && !(error->is_boolean() && !error->get<bool>()))
        return std::nullopt;

    const Json* units = Member(reply, kUnits);
    if (!units || !UnitIs(*units, kMaxTemperature, kCelsius) || !UnitIs(*units, kMinTemperature, kCelsius) ||
        !UnitIs(*units, kMaxWind, kMetresPerSecond))
        return std::nullopt;

    const Json* daily = Member(reply, kDaily);
    const Json* time = daily ? Member(*daily, kTime) : nullptr;
    if (!time || !time->is_array()) return std::nullopt;
    const std::size_t days = time->size();
    if (days < kMinOpenMeteoDays || days > kMaxOpenMeteoDays) return std::nullopt;
    const Json* codes = DailyArray(*daily, kWeatherCode, days);
    const Json* maxima = DailyArray(*daily, kMaxTemperature, days);
    const Json* minima = DailyArray(*daily, kMinTemperature, days);
    const Json* winds = DailyArray(*daily, kMaxWind, days);
    const Json* directions = DailyArray(*daily, kWindDirection, days);
    if (!codes || !maxima || !minima || !winds || !directions) return std::nullopt;

    std::vector<OpenMeteoDay> result(days);
    for (std::size_t k = 0; k < days; ++k) {
        OpenMeteoDay& day = result[k];
        double code = 0;
        if (!(*time)[k].is_string() || !NumberIn((*codes)[k], 0, 99, code) || code != std::floor(code) ||
            !NumberIn((*maxima)[k], -90, 60, day.maxTemperature) ||
            !NumberIn((*minima)[k], -90, 60, day.minTemperature) || day.maxTemperature < day.minTemperature ||
            !NumberIn((*winds)[k], 0, 120, day.maxWindSpeed) || !NumberIn((*directions)[k], 0, 360, day.windDirection))
            return std::nullopt;
        day.weatherCode = static_cast<int>(code);
    }
    return result;
}

}  // namespace weather
