/*
 * Builds the request to the second forecast service and turns its reply into the program's own
 * forecast. OpenMeteoUrl yields an empty text for an endpoint it does not accept, so a caller has
 * to check for that before asking. ReadOpenMeteoForecast takes the checked days from
 * ReadOpenMeteoReply and writes the temperature, weather, image and wind of each into a record; it
 * is all or nothing, as one unusable day drops the whole forecast.
 */
#include "weather/open_meteo_forecast.h"

#include <cmath>
#include <cwchar>

#include "weather/open_meteo_reply.h"
#include "weather/wind_text.h"
#include "weather/wmo_weather.h"

namespace weather {
namespace {

constexpr const wchar_t* kQuery =
    L"&daily=weather_code,temperature_2m_max,temperature_2m_min,wind_speed_10m_max,wind_direction_10m_dominant"
    L"&wind_speed_unit=ms&timezone=Asia%2FShanghai&forecast_days=6";

constexpr std::wstring_view kHttps = L"https://";
constexpr std::wstring_view kLoopback = L"http://127.0.0.1:";

// Ten-thousandths of a degree as "39.9050" or "-0.5000".
std::wstring Degrees(int tenThousandths) {
    // The sign is taken from the original value, not the quotient: -5000 / 10000 is 0 and would
    // lose its minus. With the magnitude, -5000 gives "-", 0 and 5000.
    const long magnitude = std::labs(tenThousandths);
    wchar_t text[32];
    std::swprintf(text, 32, L"%ls%ld.%04ld", tenThousandths < 0 ? L"-" : L"", magnitude / 10000, magnitude % 10000);
    return text;
}

struct Band {
    double from;  // today's maximum, °C
    const wchar_t* reminder;
};

// Ordered from the highest bound down, since TemperatureReminder takes the first band reached;
// below 0 none matches and kBitterCold is used.
constexpr Band kBands[] = {
    {35, L"天气炎热，注意防暑降温，多喝水，午后少在烈日下活动。"},
    {28, L"天气较热，宜穿短袖、薄裙等清凉透气的夏装。"},
    {20, L"天气舒适，宜穿衬衫、薄外套等春秋装。"},
    {10, L"天气较凉，宜穿夹克、毛衣等保暖的春秋装。"},
    {0, L"天气寒冷，宜穿棉衣、羽绒服，注意保暖。"},
};
constexpr const wchar_t* kBitterCold = L"天气严寒，外出请戴好帽子、手套，谨防冻伤。";

}  // namespace

std::wstring OpenMeteoUrl(const std::wstring& endpoint, const Coordinates& at) {
    const std::wstring_view e = endpoint;
    if (e.substr(0, kHttps.size()) != kHttps && e.substr(0, kLoopback.size()) != kLoopback) return {};
    return endpoint + L"?latitude=" + Degrees(at.latitude) + L"&longitude=" + Degrees(at.longitude) + kQuery;
}

std::wstring TemperatureText(double maximum, double minimum) {
    return std::to_wstring(std::lround(maximum)) + L"℃~" + std::to_wstring(std::lround(minimum)) + L"℃";
}

const wchar_t* TemperatureReminder(double maximum) {
    // Rounded as TemperatureText rounds, so the advice fits the figure shown: 34.6 is shown as 35
    // and gets the band from 35.
    const double rounded = static_cast<double>(std::lround(maximum));
    for (const Band& band : kBands)
        if (rounded >= band.from) return band.reminder;
    return kBitterCold;
}

std::optional<FetchedForecast> ReadOpenMeteoForecast(std::wstring_view reply) {
    const auto days = ReadOpenMeteoReply(reply);
    // The loop below indexes a day for each record, so a shorter reply has to be turned away here.
    if (!days || days->size() < FetchedForecast().records.size()) return std::nullopt;
    FetchedForecast forecast;
    forecast.source = ForecastSource::kOpenMeteo;
    for (std::size_t k = 0; k < forecast.records.size(); ++k) {
        const OpenMeteoDay& day = (*days)[k];
        const ServiceWeather* weather = ServiceWeatherOf(day.weatherCode);
        if (!weather) return std::nullopt;
        ForecastRecord& record = forecast.records[k];
        record.temperature = TemperatureText(day.maxTemperature, day.minTemperature);
        record.weather = weather->text;
        record.image = std::to_wstring(weather->image);
        record.wind = WindText(day.maxWindSpeed, day.windDirection);
        record.source = kOpenMeteoRecordSource;
        if (k < forecast.days.size())
            forecast.days[k] = {record.temperature, record.weather, record.image, record.wind};
    }
    forecast.reminder = TemperatureReminder((*days)[0].maxTemperature);
    return forecast;
}

}  // namespace weather
