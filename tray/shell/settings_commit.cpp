#include "shell/settings_commit.h"

#include "config/settings_store.h"
#include "online/location.h"
#include "weather/forecast.h"

namespace shell {

void UseSettings(const config::AppSettings& settings) {
    config::Settings() = settings;
    weather::LocationInfo user;
    user.province = settings.place.province;
    user.city = settings.place.city;
    user.region = settings.place.region;
    weather::SetUserLocation(user);
}

void CommitSettings(const config::AppSettings& chosen, const SettingsTargets& to) {
    UseSettings(chosen);
    // Stored before the clocks hear of it: whoever sees the clock change
    // finds the file changed too.
    config::SaveSettings(chosen, to.document);
    SendSettingsRecords(to.clocks, chosen);
    if (to.showPanel) to.showPanel(chosen);
    if (to.syncClockWindows) to.syncClockWindows();
    if (!chosen.place.city.empty() && to.startWeather) to.startWeather();
}

}  // namespace shell
