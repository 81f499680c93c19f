// The second forecast service's reply: whatever it is, the days read are
// real weather in the program's words.
#include "weather/open_meteo_reply.h"
#include "fuzz_input.h"
#include "weather/fetched_forecast.h"
#include "weather/open_meteo_forecast.h"

// Reads the fuzzer's bytes as wide text and hands that text to two readers in turn. An empty
// optional from either is an accepted outcome; only a reply that was read has its days or records
// checked, down to day counts, temperature order and the weather code range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring reply = fuzz::Wide(data, size);
    if (const auto days = weather::ReadOpenMeteoReply(reply)) {
        fuzz::Check(days->size() >= weather::kMinOpenMeteoDays && days->size() <= weather::kMaxOpenMeteoDays,
                    "a number of days");
        for (const weather::OpenMeteoDay& d : *days)
            fuzz::Check(d.maxTemperature >= d.minTemperature && d.weatherCode >= 0 && d.weatherCode <= 99,
                        "a day no weather has");
    }
    // Read from the same text on its own, so records are checked even when the day reader refused
    // the reply.
    if (const auto f = weather::ReadOpenMeteoForecast(reply)) {
        fuzz::Check(f->source == weather::ForecastSource::kOpenMeteo, "the second service's source");
        for (const weather::ForecastRecord& r : f->records)
            fuzz::Check(!r.temperature.empty() && !r.weather.empty() && weather::IsIconNumber(r.image) &&
                            r.source == weather::kOpenMeteoRecordSource,
                        "a record of the second service");
    }
    return 0;
}
