/*
 * Sets up a private world for each weather test and runs updates in it. SetUp derives the folder
 * and the server paths from the test's name, the Put methods place replies under those paths, and
 * Context points an update at them. Update then runs it on the calling thread and keeps its result
 * in the fixture, while outcomes posted to the listener window collect separately in outcomes_.
 */
#include "weather_case.h"

#include "app/posted_result.h"
#include "app/tray_messages.h"
#include "config/forecast_store.h"
#include "online/location.h"
#include "protocol/product_names.h"
#include "support/test_files.h"

namespace testing_win {

std::wstring LocationReply(const std::wstring& province, const std::wstring& city) {
    return L"ipLocation(\"联通\",\"中国\",\"" + province + L"\",\"" + city + L"\");";
}

void WeatherCase::SetUp() {
    ASSERT_TRUE(server_.running()) << "run through ctest: the local server starts it";
    name_ = TestName();
    configFolder_ = FreshFolder(name_);
    ASSERT_TRUE(CopyFileW(WinPath(RAVLO_CITY_LIST).c_str(), (configFolder_ + L"\\" + kCityListFile).c_str(), FALSE));
    document_ = std::make_unique<config::XmlConfig>();
    document_->Open(configFolder_ + L"\\" + kWeatherFile, kWeatherRoot);
    // The location is held outside the fixture, so a city set by an earlier test would otherwise
    // carry over.
    weather::SetLocation({});
    main_ = std::make_unique<TrayStub>();
    main_->OnMessage([this](const Received& r) {
        if (r.msg != app::kMsgWeatherUpdate) return;
        const auto outcome = app::TakeResult<weather::UpdateOutcome>(r.lParam);
        // A message without a result still adds a default outcome, so the count matches the
        // messages received.
        outcomes_.push_back(outcome ? *outcome : weather::UpdateOutcome{});
    });
    server_.ClearLog();
}

void WeatherCase::TearDown() {
    // The window goes first, as its handler writes to outcomes_ through this.
    main_.reset();
    document_.reset();
}

void WeatherCase::PutLocation(const std::wstring& reply) {
    ASSERT_TRUE(server_.Put(Path(L"/ipaddress"), Encode(reply, 936)));
}

void WeatherCase::PutLive(const std::wstring& code, const std::wstring& reply) {
    ASSERT_TRUE(server_.Put(Path(L"/weather_index/" + code + L".html"), Encode(reply, CP_UTF8)));
}

weather::UpdateContext WeatherCase::Context(const std::wstring& liveKind) const {
    weather::UpdateContext context;
    context.endpoints = {server_.Url(Path(L"/ipaddress")), Live(liveKind), L""};
    context.configFolder = configFolder_;
    context.listener = main_->hwnd();
    return context;
}

bool WeatherCase::Update(const weather::UpdateContext& context) {
    const weather::UpdateOutcome outcome = weather::RunUpdate(context);
    // Set before the early return, so a test can read it either way; without a forecast, forecast_
    // and the document keep what the last successful update left.
    failure_ = outcome.failure;
    if (!outcome.forecast) return false;
    forecast_ = weather::ForecastOf(*outcome.forecast, now_);
    weather::StoreForecast(*document_, *outcome.forecast, now_);
    return true;
}

std::vector<std::string> WeatherCase::Requests() const {
    const std::string prefix(name_.begin(), name_.end());
    std::vector<std::string> paths;
    for (const ServedRequest& r : server_.Log()) {
        const std::size_t at = r.path.find(prefix);
        // With name_ "Abc", "/Abc/ipaddress" is cut at 1 + 3 and gives "/ipaddress"; a shared path
        // such as "/live/liaocheng/..." lacks the name and stays whole.
        paths.push_back(at == std::string::npos ? r.path : r.path.substr(at + prefix.size()));
    }
    return paths;
}

}  // namespace testing_win
