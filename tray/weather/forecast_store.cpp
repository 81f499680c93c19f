#include "weather/forecast_store.h"

#include <windows.h>

#include "common/win_handles.h"
#include "config/xml_config.h"
#include "weather/record_dates.h"

namespace weather {
namespace {

// The program's weather document, bound at start-up and let go at exit.
win::SrwLock g_documentLock;
config::XmlConfig* g_document = nullptr;

constexpr int kRecordsRead = 6;  // "Weather6" is read, never written

std::wstring Section(int k) { return L"Weather" + std::to_wstring(k); }

}  // namespace

std::tm CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return local;
}

int StoreInWeatherDocument(const std::array<ForecastRecord, 5>& records, const std::tm& now) {
    const win::ExclusiveHold held = g_documentLock.LockExclusive();
    return g_document ? StoreForecastRecords(*g_document, records, now) : 0;
}

void ReleaseWeatherDocument() {
    const win::ExclusiveHold held = g_documentLock.LockExclusive();
    g_document = nullptr;
}

void LoadCachedForecast(config::XmlConfig& weatherDocument) { LoadCachedForecast(weatherDocument, CurrentLocalTime()); }

void LoadCachedForecast(config::XmlConfig& doc, const std::tm& now) {
    {
        const win::ExclusiveHold held = g_documentLock.LockExclusive();
        g_document = &doc;
    }
    if (doc.ReadString(L"Weather1", L"Date").empty()) return;
    std::array<ForecastRecord, kRecordsRead> records;
    for (int k = 0; k < kRecordsRead; ++k) {
        ForecastRecord& r = records[static_cast<std::size_t>(k)];
        const std::wstring section = Section(k + 1);
        r.date = doc.ReadString(section, L"Date");
        r.temperature = doc.ReadString(section, L"Temp");
        r.weather = doc.ReadString(section, L"Weather");
        r.image = doc.ReadString(section, L"Image");
        r.wind = doc.ReadString(section, L"Wind");
        r.source = doc.ReadString(section, L"Source");
    }
    const std::wstring dates[3] = {RecordDate(now, 0), RecordDate(now, 1), RecordDate(now, 2)};
    ForecastState forecast = Forecast();
    // Later records win when two carry the same date.
    for (const ForecastRecord& r : records)
        for (std::size_t d = 0; d < 3; ++d) {
            if (r.date != dates[d]) continue;
            ForecastDay& day = forecast.days[d];
            day.temperature = r.temperature;
            day.weather = r.weather;
            day.image = IconNumberOrEmpty(r.image);  // the file is no more trusted than a page
            day.wind = r.wind;
            if (d == 0) forecast.todayCached = true;
            if (r.source == kOpenMeteoRecordSource) forecast.source = ForecastSource::kOpenMeteo;
        }
    SetForecast(forecast);
}

int StoreForecastRecords(config::XmlConfig& doc, const std::array<ForecastRecord, 5>& records, const std::tm& now) {
    int changed = 0;
    for (int k = 0; k < 5; ++k) {
        const ForecastRecord& r = records[static_cast<std::size_t>(k)];
        const std::wstring section = Section(k + 1);
        changed += doc.SetValue(section, L"Date", RecordDate(now, k));
        changed += doc.SetValue(section, L"Temp", r.temperature);
        changed += doc.SetValue(section, L"Weather", r.weather);
        changed += doc.SetValue(section, L"Image", r.image);
        changed += doc.SetValue(section, L"Wind", r.wind);
        changed += doc.SetValue(section, L"Source", r.source);
    }
    return changed;
}

}  // namespace weather
