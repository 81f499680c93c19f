#include "weather_case.h"

#include "app/tray_messages.h"
#include "support/test_files.h"
#include "weather/forecast.h"

namespace testing_win {

std::wstring LocationReply(const std::wstring& province, const std::wstring& city) {
    return L"ipLocation(\"联通\",\"中国\",\"" + province + L"\",\"" + city + L"\");";
}

void WeatherCase::SetUp() {
    ASSERT_TRUE(server_.running()) << "run through ctest: the local server starts it";
    name_ = TestName();
    configFolder_ = FreshFolder(name_);
    ASSERT_TRUE(CopyFileW(WinPath(RAVLO_CITY_LIST).c_str(), (configFolder_ + L"\\CityList.ini").c_str(), FALSE));
    document_ = std::make_unique<config::XmlConfig>();
    document_->Open(configFolder_ + L"\\Weatherlist.xml", L"WeatherList");
    weather::SetForecast({});
    weather::SetLocation({});
    main_ = std::make_unique<TrayStub>();
    panel_ = std::make_unique<TrayStub>();
    for (const bool toPanel : {false, true})
        (toPanel ? panel_ : main_)->OnMessage([this, toPanel](const Received& r) {
            notices_.push_back(
                {r.msg, toPanel, weather::Forecast().days[0].temperature, document_->GetValue(L"Weather1", L"Date")});
        });
    weather::SetPanelWindow(panel_->hwnd());
    server_.ClearLog();
}

void WeatherCase::TearDown() {
    weather::SetPanelWindow(nullptr);
    main_.reset();
    panel_.reset();
    document_.reset();
}

void WeatherCase::PutLocation(const std::wstring& reply) {
    ASSERT_TRUE(server_.Put(Path(L"/ipaddress"), Encode(reply, 936)));
}

void WeatherCase::PutPage(const std::wstring& code, const std::wstring& page) {
    ASSERT_TRUE(server_.Put(Path(L"/data/" + code + L".html"), Encode(page, CP_UTF8)));
}

weather::UpdateContext WeatherCase::Context() const {
    weather::UpdateContext context;
    context.endpoints = {server_.Url(Path(L"/ipaddress")), server_.Url(Path(L"/data/"))};
    context.configFolder = configFolder_;
    context.records = document_.get();
    context.mainWindow = main_->hwnd();
    const std::tm now = now_;
    context.now = [now] { return now; };
    return context;
}

std::vector<std::string> WeatherCase::Requests() const {
    const std::string prefix(name_.begin(), name_.end());
    std::vector<std::string> paths;
    for (const ServedRequest& r : server_.Log()) {
        const std::size_t at = r.path.find(prefix);
        paths.push_back(at == std::string::npos ? r.path : r.path.substr(at + prefix.size()));
    }
    return paths;
}

}  // namespace testing_win
