/*
 * Turns a fetched forecast into section, key and value texts in an XML document, and builds a
 * forecast state back from them. Storing dates each record from the day of storing; loading
 * matches those dates, not the section numbers, against today and the two days after, so one
 * stored forecast still serves on the following days. The live reading and the warnings are read
 * last and depend on their own stamp. Both directions must agree on section and key names.
 */
#include "config/forecast_store.h"

#include <windows.h>

#include <vector>

#include "config/xml_config.h"
#include "weather/live_reply.h"
#include "weather/record_dates.h"

namespace weather {
namespace {

constexpr int kRecordsRead = 6;  // "Weather6" is read, never written
constexpr const wchar_t* kLive = L"Live";

std::wstring Section(int k) { return L"Weather" + std::to_wstring(k); }
// Slots count from 0 and sections from 1, so slot 0 is "Warning1"; Section takes its number as it
// stands.
std::wstring WarningSection(std::size_t k) { return L"Warning" + std::to_wstring(k + 1); }

void ReadLive(config::XmlConfig& doc, const std::tm& now, ForecastState& forecast) {
    forecast.updated = doc.GetValue(kLive, L"Updated");
    // Only the first ten characters, the day part of the stamp, are compared. On a mismatch the
    // state keeps the old stamp, but no reading and no warnings.
    if (forecast.updated.compare(0, 10, RecordDate(now, 0)) != 0) return;  // another day's
    WeatherNow& n = forecast.now;
    n.temperature = doc.GetValue(kLive, L"Temp");
    n.weather = doc.GetValue(kLive, L"Weather");
    n.humidity = doc.GetValue(kLive, L"Humidity");
    n.aqi = doc.GetValue(kLive, L"Aqi");
    n.observed = doc.GetValue(kLive, L"Observed");
    for (std::size_t k = 0; k < kMaxWarnings; ++k) {
        WeatherWarning w;
        const std::wstring section = WarningSection(k);
        w.title = doc.GetValue(section, L"Title");
        // An empty title ends the list: StoreForecast blanks the slots after the last warning.
        if (w.title.empty()) break;
        w.kind = doc.GetValue(section, L"Kind");
        w.level = doc.GetValue(section, L"Level");
        w.issued = doc.GetValue(section, L"Issued");
        w.text = doc.GetValue(section, L"Text");
        forecast.warnings.push_back(std::move(w));
    }
}

}  // namespace

std::tm CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The Microsoft argument order: the result comes first, the time second.
    localtime_s(&local, &now);
    return local;
}

ForecastState LoadCachedForecast(config::XmlConfig& doc, const std::tm& now) {
    ForecastState forecast;
    // Without a date in the first record nothing more is read, the live section and the warnings
    // included.
    if (doc.GetValue(L"Weather1", L"Date").empty()) return forecast;
    std::array<ForecastRecord, kRecordsRead> records;
    for (int k = 0; k < kRecordsRead; ++k) {
        ForecastRecord& r = records[static_cast<std::size_t>(k)];
        const std::wstring section = Section(k + 1);
        r.date = doc.GetValue(section, L"Date");
        r.temperature = doc.GetValue(section, L"Temp");
        r.weather = doc.GetValue(section, L"Weather");
        r.image = doc.GetValue(section, L"Image");
        r.wind = doc.GetValue(section, L"Wind");
        r.source = doc.GetValue(section, L"Source");
    }
    const std::wstring dates[3] = {RecordDate(now, 0), RecordDate(now, 1), RecordDate(now, 2)};
    // Later records win when two carry the same date.
    for (const ForecastRecord& r : records)
        for (std::size_t d = 0; d < 3; ++d) {
            // Stored on the 10th and read on the 11th, "Weather2" fills days[0], "Weather3"
            // days[1] and "Weather4" days[2]; "Weather1" matches no date and is passed over.
            if (r.date != dates[d]) continue;
            ForecastDay& day = forecast.days[d];
            day.temperature = r.temperature;
            day.weather = r.weather;
            day.image = IconNumberOrEmpty(r.image);  // the file is no more trusted than a reply
            day.wind = r.wind;
            // Set only on a match, so a file with outdated records alone leaves the date as it was
            // constructed.
            forecast.date = dates[0];
            if (d == 0) forecast.todayCached = true;
            if (r.source == kOpenMeteoRecordSource) forecast.source = ForecastSource::kOpenMeteo;
        }
    ReadLive(doc, now, forecast);
    return forecast;
}

int StoreForecast(config::XmlConfig& doc, const FetchedForecast& forecast, const std::tm& now) {
    std::vector<config::XmlConfig::Value> values;
    for (int k = 0; k < 5; ++k) {
        const ForecastRecord& r = forecast.records[static_cast<std::size_t>(k)];
        const std::wstring section = Section(k + 1);
        // A day the forecast does not reach is dated nothing, so no start-up
        // takes it for a day with weather.
        const bool held = !r.temperature.empty() || !r.weather.empty() || !r.wind.empty();
        values.push_back({section, L"Date", held ? RecordDate(now, k) : std::wstring()});
        values.push_back({section, L"Temp", r.temperature});
        values.push_back({section, L"Weather", r.weather});
        values.push_back({section, L"Image", r.image});
        values.push_back({section, L"Wind", r.wind});
        values.push_back({section, L"Source", r.source});
    }
    const WeatherNow& n = forecast.now;
    // ReadLive later checks this stamp to decide whether the reading and the warnings still count.
    values.push_back({kLive, L"Updated", StampText(now)});
    values.push_back({kLive, L"Temp", n.temperature});
    values.push_back({kLive, L"Weather", n.weather});
    values.push_back({kLive, L"Humidity", n.humidity});
    values.push_back({kLive, L"Aqi", n.aqi});
    values.push_back({kLive, L"Observed", n.observed});
    // Every slot, so that no warning of an earlier update stays behind.
    for (std::size_t k = 0; k < kMaxWarnings; ++k) {
        // With two warnings the third slot is written blank, and reading stops there. Warnings
        // beyond kMaxWarnings are not stored.
        const WeatherWarning w = k < forecast.warnings.size() ? forecast.warnings[k] : WeatherWarning{};
        const std::wstring section = WarningSection(k);
        values.push_back({section, L"Title", w.title});
        values.push_back({section, L"Kind", w.kind});
        values.push_back({section, L"Level", w.level});
        values.push_back({section, L"Issued", w.issued});
        values.push_back({section, L"Text", w.text});
    }
    // A blank written over a missing attribute counts as no change, since a missing one reads as
    // empty.
    return doc.SetValues(values);
}

}  // namespace weather
