// The weather service's live data: whatever the reply, the forecast read
// keeps to what the panel, the clock and the store rely on.
#include "weather/live_reply.h"
#include "fuzz_input.h"
#include "weather/fetched_forecast.h"

namespace {

// Length is counted in wchar_t units, and an empty text passes.
void CheckText(const std::wstring& text, std::size_t most, const char* what) {
    fuzz::Check(text.size() <= most, what);
    fuzz::Check(!fuzz::HasControl(text), what);
}

// Goes through the fields of a forecast that was read, and the first broken promise aborts the
// run, so what a later check sees has passed the earlier ones.
void CheckForecast(const weather::FetchedForecast& f) {
    fuzz::Check(f.source == weather::ForecastSource::kWeatherPage, "the live data's source");
    for (const weather::ForecastRecord& r : f.records) {
        CheckText(r.temperature, weather::kMaxShortText, "a temperature");
        CheckText(r.weather, 2 * weather::kMaxShortText, "a weather");
        CheckText(r.wind, 2 * weather::kMaxShortText, "a wind");
        // An empty image is allowed; anything else has to be an icon number.
        fuzz::Check(r.image.empty() || weather::IsIconNumber(r.image), "an image that names no icon");
    }
    // Day k and record k are matched by position and must show the same weather and image.
    for (std::size_t k = 0; k < f.days.size(); ++k)
        fuzz::Check(f.days[k].weather == f.records[k].weather && f.days[k].image == f.records[k].image,
                    "a day unlike its record");
    CheckText(f.reminder, weather::kMaxReminderText, "the reminder");
    CheckText(f.now.weather, weather::kMaxShortText, "now's weather");
    fuzz::Check(f.now.image.empty() || weather::IsIconNumber(f.now.image), "now's image that names no icon");
    fuzz::Check(f.warnings.size() <= weather::kMaxWarnings, "too many warnings");
    for (const weather::WeatherWarning& w : f.warnings) {
        // Checked apart from CheckText, which would let an empty title through.
        fuzz::Check(!w.title.empty(), "a warning without a title");
        CheckText(w.title, weather::kMaxTitleText, "a warning's title");
        CheckText(w.text, weather::kMaxLongText, "a warning's text");
        CheckText(w.kind, weather::kMaxShortText, "a warning's kind");
    }
}

}  // namespace

// Reads the same reply against three different dates. A reply that yields no forecast is a valid
// outcome and is skipped, so reaching the return means that no forecast read broke a check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring reply = fuzz::Wide(data, size);
    // The days of the recorded replies (tests/fixtures/weather/samples).
    for (const std::tm& today : {fuzz::Day(2021, 7, 6), fuzz::Day(2026, 10, 3), fuzz::Day(2026, 11, 16)})
        if (const auto f = weather::ReadLiveReply(reply, today)) CheckForecast(*f);
    return 0;
}
