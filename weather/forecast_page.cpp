#include "weather/forecast_page.h"

#include <vector>

#include "weather/group_pattern.h"
#include "weather/record_dates.h"

namespace weather {

// clang-format off: a table laid out by hand
const std::array<std::wstring_view, 56> kForecastKeys = {
    L"city",       L"city_en",    L"date_y",
    L"date",       L"week",       L"fchh",
    L"cityid",     L"temp1",      L"temp2",
    L"temp3",      L"temp4",      L"temp5",
    L"tempF1",     L"tempF2",     L"tempF3",
    L"tempF4",     L"weather1",   L"weather2",
    L"weather3",   L"weather4",   L"weather5",
    L"img1",       L"img2",       L"img3",
    L"img4",       L"img5",       L"img6",
    L"img7",       L"img8",       L"img_single",
    L"img_title1", L"img_title2", L"img_title3",
    L"img_title4", L"img_title5", L"img_title6",
    L"img_title7", L"img_title8", L"img_title_single",
    L"wind1",      L"wind2",      L"wind3",
    L"wind4",      L"fl1",        L"fl2",
    L"fl3",        L"fl4",        L"index",
    L"index_d",    L"index48",    L"index48_d",
    L"index_uv",   L"index48_uv", L"index_xc",
    L"index_tr",   L"index_co",
};
// clang-format on

namespace {

// Group numbers, which are the keys' places above.
enum Group : std::size_t {
    kTemp1 = 7,
    kWeather1 = 16,
    kImg1 = 21,
    kImgTitle1 = 30,
    kWind1 = 39,
    kIndexD = 48,
};

// A group runs on over any pairs between two listed keys; its own value ends
// at the first double quote (the service's values carry no escaped quote).
std::wstring_view OwnValue(std::wstring_view group) { return group.substr(0, group.find(L'"')); }

const GroupPattern& CompiledPattern() {
    static const GroupPattern pattern(ForecastPattern());
    return pattern;
}

}  // namespace

const std::wstring& ForecastPattern() {
    static const std::wstring pattern = [] {
        std::wstring p;
        for (const std::wstring_view key : kForecastKeys) {
            if (!p.empty()) p += L',';
            p += L'"';
            p += key;
            p += L"\":\"{.*}\"";
        }
        return p;
    }();
    return pattern;
}

ForecastState ForecastOf(const PageForecast& forecast, const std::tm& now) {
    ForecastState state;
    state.days = forecast.days;
    state.reminder = forecast.reminder;
    state.source = forecast.source;
    state.now = forecast.now;
    state.warnings = forecast.warnings;
    state.date = RecordDate(now, 0);
    state.updated = StampText(now);
    return state;
}

std::optional<PageForecast> ReadForecastPage(std::wstring_view page) {
    const auto groups = CompiledPattern().Match(page);
    if (!groups || OwnValue((*groups)[kTemp1]).empty()) return std::nullopt;
    auto text = [&](std::size_t n) { return std::wstring(OwnValue((*groups)[n])); };

    PageForecast forecast;
    // Day k (0 to 4) has temperature temp(k+1), weather weather(k+1), the
    // first of its two images img(2k+1) with that image's title, and wind(k+1).
    for (std::size_t k = 0; k < 5; ++k) {
        ForecastRecord& record = forecast.records[k];
        record.temperature = text(kTemp1 + k);
        record.weather = text(kWeather1 + k);
        // The page has images and winds for four days only: the fifth record
        // keeps them empty rather than borrow another day's.
        if (k < 4) {
            record.image = IconNumberOrEmpty(OwnValue((*groups)[kImg1 + 2 * k]));
            record.wind = text(kWind1 + k);
        }
        if (k < 3) {
            ForecastDay& day = forecast.days[k];
            day.temperature = record.temperature;
            day.weather = record.weather;
            day.image = record.image;
            day.imageTitle = text(kImgTitle1 + 2 * k);
            day.wind = record.wind;
        }
    }
    forecast.reminder = text(kIndexD);
    return forecast;
}

bool IsIconNumber(std::wstring_view image) {
    if (image.empty() || image.size() > 3) return false;
    for (const wchar_t c : image)
        if (c < L'0' || c > L'9') return false;
    return true;
}

std::wstring IconNumberOrEmpty(std::wstring_view image) {
    return IsIconNumber(image) ? std::wstring(image) : std::wstring();
}

std::wstring ClockIconNumber(std::wstring_view image) {
    return IsIconNumber(image) ? std::wstring(image) : std::wstring(L"-1");
}

}  // namespace weather
