// What the weather tests share: a fresh configuration folder with the city
// list, the weather document in it, replies on the local server for this
// test alone, and two windows standing in for the main window and the panel.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "config/xml_config.h"
#include "support/com_apartment.h"
#include "support/test_name.h"
#include "support/tray_stub.h"
#include "support/weather_server.h"
#include "tests/weather/weather_fixture.h"
#include "weather/weather_update.h"

namespace testing_win {

// The IP-location reply for a machine in `city`, as the service words it.
std::wstring LocationReply(const std::wstring& province, const std::wstring& city);

class WeatherCase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The replies of this test's services: the location reply in GBK, a
    // forecast page in UTF-8.
    void PutLocation(const std::wstring& reply);
    void PutPage(const std::wstring& code, const std::wstring& page);
    // "/<test>/..." on the server, where this test's replies are.
    std::wstring Path(const std::wstring& rest) const { return L"/" + name_ + rest; }
    weather::UpdateContext Context() const;
    std::wstring Stored(int record, const wchar_t* key) {
        return document_->GetValue(L"Weather" + std::to_wstring(record), key);
    }
    // The server's log of this test's requests, by path only.
    std::vector<std::string> Requests() const;

    struct Notice {
        UINT msg;
        bool toPanel;
        std::wstring temperature;  // today's, when the message came
        std::wstring storedDate;   // Weather1's Date, when the message came
    };

    WeatherServer server_;
    std::wstring name_, configFolder_;
    std::unique_ptr<config::XmlConfig> document_;
    std::vector<Notice> notices_;
    std::unique_ptr<TrayStub> main_, panel_;
    std::tm now_ = test::LocalTime(2011, 5, 3, 23, 55);
};

}  // namespace testing_win
