// The program end to end with the published holiday arrangements: Ravlo (its
// test build, asking the local server for both sources, on a day of the
// test's choosing) takes a made-up arrangement of 2027 over the built-in
// table, stores it, and keeps it after a restart with the server gone;
// `clocktext --holidays` reads the stored file; a bad or hostile reply
// changes nothing stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/published_holidays.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "support/debug_output.h"
#include "support/dialog_controls.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/tray_program.h"
#include "support/weather_server.h"
#include "support/xml_dump.h"
#include "tests/support/fixtures.h"
#include "win/handles.h"

namespace {

using namespace testing_win;

// What `clocktext` (the Windows build) prints for `arguments`.
std::string ClocktextOutput(const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
    win::Handle reader(readEnd), writer(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{sizeof(start)};
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = writeEnd;
    start.hStdError = writeEnd;
    PROCESS_INFORMATION info{};
    std::wstring command = L"\"" + WinPath(RAVLO_CLOCKTEXT) + L"\" " + arguments;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &start,
                        &info))
        return {};
    win::Handle process(info.hProcess), thread(info.hThread);
    writer.reset();
    std::string out;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(readEnd, chunk, sizeof(chunk), &n, nullptr) && n > 0) out.append(chunk, n);
    WaitForSingleObject(info.hProcess, 10000);
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());  // a console's line ends
    return out;
}

// holiday-cn's reply in a case of tests/fixtures/holidays.
std::string Fixture(const std::string& kase, int year) {
    return test::FixtureBytes("holidays/" + kase + "/holiday-cn/" + std::to_string(year) + ".json");
}

class HolidaysInTheProgram : public TrayProgram {
protected:
    // The day the program's look-ups take as today: in January, when the
    // current year is asked again although the table has it, so that 2027
    // is due whatever day the test runs on.
    static constexpr const wchar_t* kInJanuary = L"2027-01-15";

    void SetUp() override {
        ASSERT_TRUE(server_.running()) << "run through ctest: the local server starts it";
        ASSERT_TRUE(output_.started());
        SetTraceSwitch(true);
        ForgetAskedDays();
        TrayProgram::SetUp();
        stored_ = configFolder_ + L"\\" + kHolidayFile;
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", server_.Url(L"/nothing").c_str());
        SetEnvironmentVariableW(L"RAVLO_TODAY", kInJanuary);
        StartTaskbar();
    }

    void TearDown() override {
        Stop();
        TrayProgram::TearDown();
        SetTraceSwitch(false);
        ForgetAskedDays();
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", nullptr);
        SetEnvironmentVariableW(L"RAVLO_HOLIDAY_BASE", nullptr);
        SetEnvironmentVariableW(L"RAVLO_TODAY", nullptr);
    }

    // What the program keeps of the years it asked on its day.
    static void ForgetAskedDays() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kRegistryKey, kHolidaysAskedValue); }

    // The program, its sources answering as in `base`.
    void Start(const std::wstring& base) {
        Stop();
        SetEnvironmentVariableW(L"RAVLO_HOLIDAY_BASE", base.c_str());
        server_.ClearLog();
        ravlo_ = &StartProgram();
        ASSERT_TRUE(ravlo_->started());
        ASSERT_NE(ravlo_->WaitForMainWindow(kWait), nullptr);
    }

    void Stop() {
        if (ravlo_) Close(*ravlo_, 8000);
    }

    // Waits for the program's trace line that says 2027 was not taken.
    bool WaitUntilNotTaken() {
        return PumpUntil(
            [&] {
                for (const std::string& line : output_.LinesOf(ravlo_->pid()))
                    if (line.find("Holidays: 2027: not taken") != std::string::npos) return true;
                return false;
            },
            30000);
    }

    std::vector<std::string> HolidayRequests() const {
        std::vector<std::string> paths;
        for (const ServedRequest& r : server_.Log())
            if (r.path.rfind("/holidays/", 0) == 0) paths.push_back(r.path);
        return paths;
    }

    WeatherServer server_;
    DebugOutput output_;
    std::wstring stored_;
};

TEST_F(HolidaysInTheProgram, TakesAYearAfterTheTableStoresItAndKeepsItWithoutTheServer) {
    Start(server_.SecureUrl(L"/holidays/made-up"));
    std::vector<core::PublishedYear> years;
    ASSERT_TRUE(
        PumpUntil([&] { return core::ParseStoredHolidays(ReadBytes(stored_), years) && !years.empty(); }, 30000))
        << "no stored holidays";
    const core::ReplyReading made = core::ReadHolidayCn(2027, Fixture("made-up", 2027));
    ASSERT_EQ(made.verdict, core::ReplyVerdict::kTaken);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].year, 2027);
    EXPECT_EQ(years[0].days, made.arrangement.days);
    EXPECT_EQ(years[0].notices, made.arrangement.notices);
    // Each source once, for the one year due (the current one, in January).
    const std::vector<std::string> asked = HolidayRequests();
    EXPECT_EQ(asked, (std::vector<std::string>{"/holidays/made-up/holiday-cn/2027.json",
                                               "/holidays/made-up/chinese-days/2027.json"}));

    const std::wstring file = L"\"" + stored_ + L"\"";
    const std::string days = ClocktextOutput(L"--holidays " + file);
    EXPECT_NE(days.find("2027-02-14\t班\t春节\n"), std::string::npos) << days;
    EXPECT_NE(days.find("2027-10-07\t休\t国庆节\n"), std::string::npos) << days;
    EXPECT_NE(ClocktextOutput(L"--holidays " + file + L" --days 2027-10-09 2027-10-09").find("\t班\t"),
              std::string::npos);
    EXPECT_NE(ClocktextOutput(L"--days 2028-10-09 2028-10-09").find("2028年节假日安排尚未公布"), std::string::npos);

    // Started again the same day, with the year still missing from the file:
    // nothing is asked again until the next day.
    const std::string kept = ReadBytes(stored_);
    ASSERT_TRUE(DeleteFileW(stored_.c_str()));
    Start(server_.SecureUrl(L"/holidays/made-up"));
    PumpFor(1000);
    EXPECT_TRUE(HolidayRequests().empty());
    Stop();
    ASSERT_TRUE(WriteTextFile(stored_, kept));

    // The server gone: the next start reads the file and asks nothing new of it.
    ForgetAskedDays();
    Start(server_.ClosedUrl(L"/holidays"));
    RavloProcess second(MakeProgramFolder(L"HolidaysInTheProgram\\second"));  // shows the calendar page
    ASSERT_TRUE(second.WaitForExit(8000));
    const HWND main = FindWindowOf(ravlo_->pid(), kMainWindowClass);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(main) != FALSE; }, 4000));
    Stop();
    EXPECT_EQ(ReadBytes(stored_), kept);
    WIN32_FIND_DATAW found{};
    const HANDLE aside = FindFirstFileW((stored_ + L".unreadable*").c_str(), &found);
    EXPECT_EQ(aside, INVALID_HANDLE_VALUE) << "the stored file was set aside";
    if (aside != INVALID_HANDLE_VALUE) FindClose(aside);
}

// A stored file that is not ours (cut off, here) is renamed beside itself,
// never written over, and the year taken goes to a new one.
TEST_F(HolidaysInTheProgram, AnUnreadableStoreIsSetAsideAndANewOneStarted) {
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    const std::string cut = Fixture("made-up", 2027).substr(0, 200);
    ASSERT_TRUE(WriteTextFile(stored_, cut));
    Start(server_.SecureUrl(L"/holidays/made-up"));
    std::vector<core::PublishedYear> years;
    ASSERT_TRUE(PumpUntil([&] { return core::ParseStoredHolidays(ReadBytes(stored_), years); }, 30000));
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].year, 2027);
    WIN32_FIND_DATAW found{};
    const HANDLE aside = FindFirstFileW((stored_ + L".unreadable-*").c_str(), &found);
    ASSERT_NE(aside, INVALID_HANDLE_VALUE) << "no file set aside";
    FindClose(aside);
    EXPECT_EQ(ReadBytes(configFolder_ + L"\\" + found.cFileName), cut);
}

// One table of replies that must change nothing: the stored file (one year
// taken on an earlier day, 2025) stays byte for byte, nothing of 2027 taken.
TEST_F(HolidaysInTheProgram, BadOrHostileRepliesChangeNothingStored) {
    const core::ReplyReading earlier = core::ReadHolidayCn(2025, Fixture("samples", 2025));
    ASSERT_EQ(earlier.verdict, core::ReplyVerdict::kTaken);
    const std::string before = core::FormatStoredHolidays({earlier.arrangement});
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    for (const wchar_t* kase : {L"huge", L"not-json", L"markup-name", L"outside-window", L"off-and-working",
                                L"another-year", L"disagree", L"empty"}) {
        const std::string at(kase, kase + wcslen(kase));
        ASSERT_TRUE(WriteTextFile(stored_, before));
        ForgetAskedDays();  // each case a day of its own
        Start(server_.SecureUrl(std::wstring(L"/holidays/") + kase));
        EXPECT_TRUE(WaitUntilNotTaken()) << at;
        EXPECT_EQ(HolidayRequests().size(), 2u) << at;
        Stop();
        EXPECT_EQ(ReadBytes(stored_), before) << at;
    }
}

// "自动获取节假日安排" off in the settings file: nothing is asked, not even on a
// day in a year the table lacks (2028) when the page opens on it; the box
// shows it and stores it.
TEST_F(HolidaysInTheProgram, TheSettingTurnsTheLookUpOff) {
    SetEnvironmentVariableW(L"RAVLO_TODAY", L"2028-03-01");
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    const std::wstring settings = configFolder_ + L"\\" + kSettingsFile;
    ASSERT_TRUE(WriteTextFile(
        settings, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalu><Holidays Update=\"false\"/></Horalu>\n"));
    Start(server_.SecureUrl(L"/holidays/made-up"));
    RavloProcess second(MakeProgramFolder(L"HolidaysInTheProgram\\second"));
    ASSERT_TRUE(second.WaitForExit(8000));
    const HWND main = FindWindowOf(ravlo_->pid(), kMainWindowClass);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(main) != FALSE; }, 4000));
    PumpFor(1000);
    EXPECT_TRUE(HolidayRequests().empty());
    EXPECT_EQ(GetFileAttributesW(stored_.c_str()), INVALID_FILE_ATTRIBUTES);

    PostMessageW(main, WM_COMMAND, ID_SETTINGS, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (dialog = VisibleDialogWith(ravlo_->pid(), IDC_HOLIDAY_UPDATE)) != nullptr; }, 8000));
    EXPECT_EQ(Text(dialog, IDC_HOLIDAY_UPDATE), L"自动获取节假日安排");
    EXPECT_FALSE(Checked(dialog, IDC_HOLIDAY_UPDATE));
    Click(dialog, IDC_HOLIDAY_UPDATE);
    Click(dialog, IDOK);
    EXPECT_TRUE(
        PumpUntil([&] { return DumpXmlFile(settings).find(L"Holidays(Update=true)") != std::wstring::npos; }, 4000))
        << DumpXmlFile(settings);
}

}  // namespace
