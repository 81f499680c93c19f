// The panel's weather: the location, the days' cards, the advice, the
// reading of now or the age of what is shown, the first warning in force and
// whose data it is; without weather for today, one line that says why, from
// the failure of the last update, and the web page's link only where there
// is a page to show.
#include "online/location.h"
#include "panel/flow_window.h"
#include "panel/panel_text.h"
#include "protocol/product_names.h"
#include "weather/weather_lines.h"

namespace panel {
namespace {

constexpr const wchar_t* kDayLabels[3] = {L"今天", L"明天", L"后天"};

std::wstring Joined(std::initializer_list<const std::wstring*> parts, const wchar_t* between) {
    std::wstring text;
    for (const std::wstring* part : parts) {
        if (part->empty()) continue;
        if (!text.empty()) text += between;
        text += *part;
    }
    return text;
}

// Where the forecast is for. Without a place, the location's row says so,
// unless the line standing for the forecast does already (`stateSaysIt`).
std::wstring LocationText(const weather::LocationInfo& where, bool stateSaysIt) {
    constexpr const wchar_t* kApart = L"      ";
    if (!where.city.empty())
        return Joined({&where.province, &where.city, &where.region}, L"") + kApart + where.firstField;
    // Without a place there is no weather: say so, beside the link that sets one.
    if (where.replyUnusable) return stateSaysIt ? std::wstring() : std::wstring(L"未能确定所在地，请点“地理位置”设置");
    return Joined({&where.detectedPlace, &where.firstField}, kApart);
}

// Why there is no forecast to show, as the user can act on it.
std::wstring StateLine(weather::UpdateFailure failure) {
    switch (failure) {
        case weather::UpdateFailure::kNoConnection: return L"未连接网络，暂时无法获取天气";
        case weather::UpdateFailure::kServiceFailed: return L"天气服务没有应答，稍后会再试";
        case weather::UpdateFailure::kNoPlace: return L"未能确定所在地，请点“地理位置”设置";
        case weather::UpdateFailure::kNone: break;
    }
    return L"正在获取天气…";
}

}  // namespace

void CFlowWindow::AddWeather(PanelContent& c, const std::tm& now) const {
    c.forecast = weather::HasTodaysWeather(forecast_);
    c.location = LocationText(weather::Location(), !c.forecast && failure_ == weather::UpdateFailure::kNoPlace);
    if (!c.forecast) {
        c.state = StateLine(failure_);
        // The service was reached and the city is known: its page may show.
        if (failure_ == weather::UpdateFailure::kServiceFailed) c.webLink = L"网页版天气";
        return;
    }
    for (std::size_t i = 0; i < c.days.size(); ++i) {
        const weather::ForecastDay& f = forecast_.days[i];
        DayCard& card = c.days[i];
        card.label = kDayLabels[i];
        card.weather = f.weather;
        card.temperature = f.temperature;
        card.wind = ShortWindText(f.wind);
        card.tip = card.label + L"：" + Joined({&f.weather, &f.temperature, &f.wind}, L"  ");
    }
    if (!forecast_.reminder.empty()) c.advice = std::wstring(kProductTitle) + L"提醒您：" + forecast_.reminder;
    c.now = weather::NowLine(forecast_, now);
    if (!forecast_.warnings.empty()) {
        const weather::WeatherWarning& first = forecast_.warnings.front();
        c.warning = weather::WarningLine(first, now);
        if (forecast_.warnings.size() > 1) c.warning += L" 等" + std::to_wstring(forecast_.warnings.size()) + L"条";
        c.warningLevel = LevelOf(first.level);
        c.warningTip = weather::WarningsTip(forecast_);
    }
    c.credit = weather::CreditLine(forecast_.source);
    c.webLink = L"网页版天气";
}

}  // namespace panel
