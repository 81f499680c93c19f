// Loading the settings at start-up and storing the dialog's choice, against
// real files and real windows standing in for the clock and the main window.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "config/app_settings.h"
#include "config/settings_store.h"
#include "config/xml_config.h"
#include "hook/clock_protocol.h"
#include "shell/app_globals.h"
#include "shell/tray_messages.h"
#include "support/com_apartment.h"
#include "support/test_files.h"
#include "support/test_name.h"
#include "support/xml_dump.h"
#include "weather/forecast.h"

namespace {

using namespace testing_win;

// A window that keeps what the store sends it.
class Receiver {
public:
    Receiver() {
        static const ATOM kClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &Receiver::Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"RavloTestReceiver";
            return RegisterClassW(&wc);
        }();
        hwnd_ = CreateWindowExW(0, MAKEINTATOM(kClass), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Receiver() { DestroyWindow(hwnd_); }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    HWND hwnd() const { return hwnd_; }

    std::vector<ClockSettingsRecord> records;
    std::vector<HWND> senders;
    int weatherStarts = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && msg == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (data->dwData == CLOCKDATA_SETTINGS && data->cbData == sizeof(ClockSettingsRecord)) {
                self->records.push_back(*static_cast<const ClockSettingsRecord*>(data->lpData));
                self->senders.push_back(reinterpret_cast<HWND>(wParam));
            }
            return TRUE;
        }
        if (self && msg == shell::kMsgStartWeather) ++self->weatherStarts;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    HWND hwnd_;
};

void DeleteRunValue(const wchar_t* name) {
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_SET_VALUE,
                      &run) == ERROR_SUCCESS) {
        RegDeleteValueW(run, name);
        RegCloseKey(run);
    }
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshFolder(TestName());
        path_ = folder_ + L"\\Horalu.xml";
        weatherPath_ = folder_ + L"\\Weatherlist.xml";
        config::Settings() = config::AppSettings{};
        weather::SetLocation({});
        DeleteRunValue(L"Zentick");
        shell::App().clockWindow = clock_.hwnd();
        shell::App().mainWindow = main_.hwnd();
    }
    void TearDown() override {
        shell::App().clockWindow = nullptr;
        shell::App().mainWindow = nullptr;
    }

    // A start of the program with `content` in the settings file (none when null).
    void Start(const char* content = nullptr) {
        if (content) {
            ASSERT_TRUE(WriteTextFile(path_, content));
        }
        settings_.Open(path_, L"Horalu");
        weather_.Open(weatherPath_, L"WeatherList");
        config::LoadSettings(settings_, weather_);
    }

    void SetLocation(const wchar_t* province, const wchar_t* city, const wchar_t* region) {
        weather::LocationInfo location = weather::Location();
        location.province = province;
        location.city = city;
        location.region = region;
        weather::SetLocation(location);
    }

    std::wstring Dump() const { return DumpXmlFile(path_); }

    std::wstring folder_, path_, weatherPath_;
    config::XmlConfig settings_, weather_;
    Receiver clock_, main_, dialog_;
};

TEST_F(Settings, FirstStartWritesTheDefaultsOfNumbersAndSwitchesOnly) {
    Start();
    EXPECT_EQ(Dump(), L"Horalu{DateFormat(FormatIndex=0) SwitchTime(TimeCount=0) SwitchOrder(Order=0) "
                      L"ShowSwitch(Show=false)}");
    EXPECT_EQ(ReadBytes(path_).find("FormatString"), std::string::npos);
    EXPECT_EQ(DumpXmlFile(weatherPath_), L"WeatherList");

    const config::AppSettings& s = config::Settings();
    EXPECT_EQ(s.formatText, L"");
    EXPECT_EQ(s.formatIndex, 0);
    EXPECT_EQ(s.switchSeconds, 3);
    EXPECT_EQ(s.switchOrder, 1);
    EXPECT_FALSE(s.showWeather) << "no weather face at the first start";
    EXPECT_FALSE(s.autostart);
    EXPECT_TRUE(clock_.records.empty()) << "the clock hears of the settings when it registers";

    // The location's section was read in memory only; the next store takes it along.
    config::StoreSettings({dialog_.hwnd(), false, L"", L"yyyy-mm-dd  HH:ff\\nMD ddd", 3, true}, settings_);
    EXPECT_EQ(Dump(), L"Horalu{DateFormat(FormatIndex=0 FormatString=yyyy-mm-dd  HH:ff\\nMD ddd) "
                      L"SwitchTime(TimeCount=3) SwitchOrder(Order=1) ShowSwitch(Show=false) UserSetLocation}");
}

TEST_F(Settings, LoadTakesWhatTheFileHolds) {
    struct Case {
        const char* file;
        std::wstring formatText;
        int formatIndex, seconds, order;
        bool showWeather;
        std::wstring province, city, region;
    };
    const Case cases[] = {
        {"<Horalu><DateFormat FormatString='HH:ff' FormatIndex='-1'/><SwitchTime TimeCount='10'/>"
         "<SwitchOrder Order='2'/><ShowSwitch Show='true'/>"
         "<UserSetLocation Province='北京' City='北京' Region='海淀'/></Horalu>",
         L"HH:ff", -1, 10, 2, true, L"北京", L"北京", L"海淀"},
        {"<Horalu><SwitchTime TimeCount='0'/><SwitchOrder Order='0'/></Horalu>", L"", 0, 3, 1, false},
        {"<Horalu><SwitchTime TimeCount='-4'/><SwitchOrder Order='-1'/></Horalu>", L"", 0, 3, 1, false},
        {"<Horalu><SwitchOrder Order='7'/><DateFormat FormatIndex='99'/></Horalu>", L"", 99, 3, 7, false},
        {"<Horalu><ShowSwitch Show='TRUE'/></Horalu>", L"", 0, 3, 1, true},
        {"<Horalu><ShowSwitch Show='1'/><DateFormat FormatIndex='x'/></Horalu>", L"", 0, 3, 1, false},
        {"not a settings file", L"", 0, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        config::Settings() = config::AppSettings{};
        weather::SetLocation({});
        Start(c.file);
        const config::AppSettings& s = config::Settings();
        EXPECT_EQ(s.formatText, c.formatText);
        EXPECT_EQ(s.formatIndex, c.formatIndex);
        EXPECT_EQ(s.switchSeconds, c.seconds);
        EXPECT_EQ(s.switchOrder, c.order);
        EXPECT_EQ(s.showWeather, c.showWeather);
        const weather::LocationInfo location = weather::Location();
        EXPECT_EQ(location.province, c.province);
        EXPECT_EQ(location.city, c.city);
        EXPECT_EQ(location.region, c.region);
    }
    // Values that are not used stay in the file as they were.
    Start("<Horalu><SwitchTime TimeCount='-4'/><SwitchOrder Order='7'/><DateFormat FormatIndex='x'/></Horalu>");
    EXPECT_EQ(Dump(), L"Horalu{SwitchTime(TimeCount=-4) SwitchOrder(Order=7) DateFormat(FormatIndex=x) "
                      L"ShowSwitch(Show=false)}");
}

TEST_F(Settings, StoreSendsTheDialogsChoiceToTheClockAndWritesIt) {
    struct Case {
        config::DialogChoice choice;
        std::wstring format;  // in the record and the file
        std::int32_t periodMs, direction;
    };
    const std::wstring longFormat(150, L'H');
    const Case cases[] = {
        {{nullptr, true, L"HH:ff:ss", L"mm-dd", 5, false}, L"HH:ff:ss", 5000, 2},
        {{nullptr, false, L"HH:ff:ss", L"mm-dd  HH:ff\\nMD ddd", 0, true}, L"mm-dd  HH:ff\\nMD ddd", 0, 1},
        {{nullptr, true, longFormat, L"", 3, true}, longFormat, 3000, 1},
        {{nullptr, true, L"HH", L"", 5000000, true}, L"HH", INT_MAX, 1},
        {{nullptr, true, L"HH", L"", -2, true}, L"HH", -2000, 1},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seconds " << c.choice.switchSeconds);
        clock_.records.clear();
        clock_.senders.clear();
        config::DialogChoice choice = c.choice;
        choice.dialog = dialog_.hwnd();
        config::StoreSettings(choice, settings_);

        ASSERT_EQ(clock_.records.size(), 1u);
        const ClockSettingsRecord& record = clock_.records[0];
        EXPECT_EQ(clock_.senders[0], dialog_.hwnd()) << "sent by the dialog";
        EXPECT_EQ(std::wstring(SlotText(record.format)), c.format.substr(0, 99));
        EXPECT_EQ(record.switchPeriodMs, c.periodMs);
        EXPECT_EQ(record.direction, c.direction);
        EXPECT_EQ(record.weatherFaceOn, 0);

        EXPECT_EQ(config::Settings().formatText, c.format);
        EXPECT_EQ(config::Settings().switchSeconds, c.choice.switchSeconds);
        EXPECT_EQ(settings_.GetValue(L"DateFormat", L"FormatString"), c.format);
        config::XmlConfig reread;
        reread.Open(path_, L"Horalu");
        EXPECT_EQ(reread.GetValue(L"DateFormat", L"FormatString"), c.format) << "the file keeps the whole format";
        EXPECT_EQ(reread.GetInt(L"SwitchTime", L"TimeCount"), c.choice.switchSeconds);
        EXPECT_EQ(reread.GetValue(L"SwitchOrder", L"Order"), L"1") << "the buttons set the order, not the store";
    }
}

TEST_F(Settings, StoreWritesTheValuesInMemoryAsTheyAre) {
    Start();
    // The menu's switch and the dialog's direction buttons change memory only.
    config::Settings().showWeather = true;
    config::Settings().switchOrder = 2;
    config::Settings().formatIndex = 4;
    config::StoreSettings({dialog_.hwnd(), false, L"", L"mm-dd MD ddd HH:ff", 7, false}, settings_);
    EXPECT_EQ(Dump(), L"Horalu{DateFormat(FormatIndex=4 FormatString=mm-dd MD ddd HH:ff) SwitchTime(TimeCount=7) "
                      L"SwitchOrder(Order=2) ShowSwitch(Show=true) UserSetLocation}");
    ASSERT_EQ(clock_.records.size(), 1u);
    EXPECT_EQ(clock_.records[0].weatherFaceOn, 1);

    // And the next start takes them up again.
    config::Settings() = config::AppSettings{};
    Start();
    EXPECT_EQ(config::Settings().formatText, L"mm-dd MD ddd HH:ff");
    EXPECT_EQ(config::Settings().formatIndex, 4);
    EXPECT_EQ(config::Settings().switchSeconds, 7);
    EXPECT_EQ(config::Settings().switchOrder, 2);
    EXPECT_TRUE(config::Settings().showWeather);
}

TEST_F(Settings, StoringTheSameValuesAgainSendsButWritesNothing) {
    Start();
    const config::DialogChoice choice{dialog_.hwnd(), true, L"HH:ff", L"", 4, true};
    config::StoreSettings(choice, settings_);
    const FILETIME before = WriteTime(path_);
    const std::string bytes = ReadBytes(path_);
    Sleep(30);
    config::StoreSettings(choice, settings_);
    const FILETIME after = WriteTime(path_);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(clock_.records.size(), 2u) << "the clock gets the record again";
}

TEST_F(Settings, ACityStartsTheWeatherAndEmptyPlacesAreNotAdded) {
    struct Case {
        const wchar_t *province, *city, *region;
        int weatherStarts;
        std::wstring location;  // the file's location section afterwards
    };
    const Case cases[] = {
        {L"", L"", L"", 0, L"UserSetLocation"},
        {L"北京", L"", L"", 0, L"UserSetLocation(Province=北京)"},
        {L"北京", L"北京", L"", 1, L"UserSetLocation(Province=北京 City=北京)"},
        {L"北京", L"北京", L"海淀", 1, L"UserSetLocation(Province=北京 City=北京 Region=海淀)"},
        {L"河北", L"石家庄", L"", 1, L"UserSetLocation(Province=河北 City=石家庄 Region=)"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weatherStarts << " " << Dump().size());
        main_.weatherStarts = 0;
        SetLocation(c.province, c.city, c.region);
        config::StoreSettings({dialog_.hwnd(), true, L"HH:ff", L"", 3, true}, settings_);
        EXPECT_EQ(main_.weatherStarts, c.weatherStarts);
        const std::wstring dump = Dump();
        EXPECT_NE(dump.find(L" " + c.location + L"}"), std::wstring::npos) << std::string(dump.begin(), dump.end());
    }
}

TEST_F(Settings, WithoutAClockTheStoreStillWrites) {
    Start();
    shell::App().clockWindow = nullptr;
    config::StoreSettings({dialog_.hwnd(), true, L"HH:ff", L"", 3, true}, settings_);
    EXPECT_TRUE(clock_.records.empty());
    EXPECT_EQ(settings_.GetValue(L"DateFormat", L"FormatString"), L"HH:ff");
    EXPECT_EQ(DumpXmlFile(path_).find(L"FormatString=HH:ff") != std::wstring::npos, true);
}

}  // namespace
