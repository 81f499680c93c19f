// OK and Apply end in one function of the shell: memory, the file in one
// save, the records to every clock, then what must start. A sink of the
// test's own stands for the clocks.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "config/app_settings.h"
#include "config/xml_config.h"
#include "online/location.h"
#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "shell/settings_commit.h"
#include "support/test_files.h"
#include "support/test_name.h"
#include "support/xml_dump.h"
#include "weather/forecast.h"

namespace {

using namespace testing_win;

struct Record {
    ULONG_PTR code;
    std::wstring format;  // of a settings record
    int percent = 0;      // of a text size record
};

class RecordingSink final : public shell::ClockSink {
public:
    void Send(ULONG_PTR code, const void* record, DWORD bytes) override {
        Record r{code, L""};
        if (code == CLOCKDATA_SETTINGS && bytes == sizeof(ClockSettingsRecord))
            r.format = std::wstring(SlotText(static_cast<const ClockSettingsRecord*>(record)->format));
        if (code == CLOCKDATA_TEXTSIZE && bytes == sizeof(ClockTextSizeRecord))
            r.percent = static_cast<const ClockTextSizeRecord*>(record)->percent;
        records.push_back(r);
        fileWhenSent.push_back(DumpXmlFile(path));
    }
    std::wstring path;
    std::vector<Record> records;
    std::vector<std::wstring> fileWhenSent;
};

TEST(SettingsCommit, StoresInOneSaveThenTellsTheClocksThenStartsWhatItNeeds) {
    const std::wstring path = FreshFolder(TestName()) + L"\\" + kSettingsFile;
    config::XmlConfig document;
    document.Open(path, kSettingsRoot);
    config::Settings() = config::AppSettings{};
    RecordingSink clocks;
    clocks.path = path;
    int syncs = 0, updates = 0;
    std::vector<bool> almanacShown;
    const shell::SettingsTargets to{document, clocks, [&] { ++syncs; }, [&] { ++updates; },
                                    [&](const config::AppSettings& s) { almanacShown.push_back(s.panelAlmanac); }};

    config::AppSettings chosen;
    chosen.formatText = L"HH:ff";
    chosen.formatIndex = -1;
    chosen.textSizePercent = 85;
    const int before = document.saves();
    shell::CommitSettings(chosen, to);
    EXPECT_EQ(document.saves(), before + 1);
    EXPECT_EQ(config::Settings().formatText, L"HH:ff") << "the settings in use";
    ASSERT_EQ(clocks.records.size(), 2u);
    EXPECT_EQ(clocks.records[0].code, static_cast<ULONG_PTR>(CLOCKDATA_TEXTSIZE)) << "the size first";
    EXPECT_EQ(clocks.records[0].percent, 85);
    EXPECT_EQ(clocks.records[1].code, static_cast<ULONG_PTR>(CLOCKDATA_SETTINGS));
    EXPECT_EQ(clocks.records[1].format, L"HH:ff");
    EXPECT_NE(clocks.fileWhenSent[0].find(L"FormatString=HH:ff"), std::wstring::npos)
        << "stored before the clocks hear of it: " << clocks.fileWhenSent[0];
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(updates, 0) << "no city, no weather update";
    EXPECT_EQ(almanacShown, std::vector<bool>{false}) << "the panel hears of it";

    // A city: its weather at once, and the weather's user place is it.
    chosen.place = {L"北京", L"北京市", L"海淀区"};
    chosen.panelAlmanac = true;
    shell::CommitSettings(chosen, to);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(almanacShown, (std::vector<bool>{false, true}));
    EXPECT_NE(DumpXmlFile(path).find(L"Panel(Almanac=true)"), std::wstring::npos) << "stored with the rest";
    EXPECT_EQ(weather::Location().city, L"北京市");
    EXPECT_EQ(weather::Location().region, L"海淀区");
    EXPECT_EQ(config::Settings().place.city, L"北京市");
    EXPECT_EQ(document.saves(), before + 2);

    // The same again: the clocks hear it again, the file is not rewritten.
    shell::CommitSettings(chosen, to);
    EXPECT_EQ(document.saves(), before + 2);
    EXPECT_EQ(clocks.records.size(), 6u);

    // An empty format reaches the clock as the standard one.
    chosen.formatText.clear();
    shell::CommitSettings(chosen, to);
    EXPECT_EQ(clocks.records.back().format, L"yyyy-mm-dd  HH:ff\\nMD ddd");
    config::Settings() = config::AppSettings{};
    weather::SetUserLocation({});
}

}  // namespace
