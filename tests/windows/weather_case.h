// What the weather tests share: a fresh configuration folder with the city
// list, the weather document in it, replies on the local server for this
// test alone, and a window standing in for the main window, which gets each
// update's outcome.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/xml_config.h"
#include "online/weather_update.h"
#include "support/com_apartment.h"
#include "support/test_name.h"
#include "support/tray_stub.h"
#include "support/weather_server.h"
#include "tests/weather/weather_fixture.h"
#include "weather/forecast.h"

namespace testing_win {

// The IP-location reply for a machine in `city`, as the service words it.
std::wstring LocationReply(const std::wstring& province, const std::wstring& city);

class WeatherCase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The replies of this test's services: the location reply in GBK, a
    // live reply of this test's own in UTF-8 (served without asking for the
    // Referer, at Path("/weather_index/")).
    void PutLocation(const std::wstring& reply);
    void PutLive(const std::wstring& code, const std::wstring& reply);
    // "/<test>/..." on the server, where this test's replies are.
    std::wstring Path(const std::wstring& rest) const { return L"/" + name_ + rest; }
    // The stand-in's live data of KIND (see weather_server.py).
    std::wstring Live(const std::wstring& kind) const { return server_.Url(L"/live/" + kind + L"/weather_index/"); }
    weather::UpdateContext Context(const std::wstring& liveKind = L"liaocheng") const;
    // One update on this thread; its forecast, when it brought one, kept and
    // stored as the program does, at now_, and why it brought none in failure_.
    bool Update(const weather::UpdateContext& context);
    std::wstring Stored(int record, const wchar_t* key) {
        return document_->GetValue(L"Weather" + std::to_wstring(record), key);
    }
    // The server's log of this test's requests, by path only.
    std::vector<std::string> Requests() const;

    WeatherServer server_;
    std::wstring name_, configFolder_;
    std::unique_ptr<config::XmlConfig> document_;
    weather::ForecastState forecast_;  // as the program keeps it
    weather::UpdateFailure failure_ = weather::UpdateFailure::kNone;
    // The outcomes the listener got, in order, and the window itself.
    std::vector<weather::UpdateOutcome> outcomes_;
    std::unique_ptr<TrayStub> main_;
    std::tm now_ = test::LocalTime(2011, 5, 3, 23, 55);
};

}  // namespace testing_win
