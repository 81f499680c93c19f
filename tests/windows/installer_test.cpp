// The per-user installer and its uninstaller, run silently in the throwaway
// prefix, with the installed program against the stand-in taskbar; and the
// version resources of the programs.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <memory>
#include <string>

#include "protocol/product_names.h"
#include "support/bmp.h"
#include "support/clock_font.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "win/handles.h"

namespace {

using namespace testing_win;

constexpr DWORD kWait = 20000;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DWORD RunAndWait(const std::wstring& commandLine, DWORD timeoutMs = 60000) {
    DWORD pid = 0;
    const win::Handle process(LaunchProcess(commandLine, &pid));
    if (!process) return 9999;
    PumpUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
    DWORD code = 9998;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

std::wstring RunValue(const wchar_t* name) {
    wchar_t data[1024] = {};
    DWORD bytes = sizeof(data) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", name, RRF_RT_REG_SZ,
                     nullptr, data, &bytes) != ERROR_SUCCESS)
        return {};
    return data;
}

void SetRunValue(const wchar_t* name, const std::wstring& value) {
    win::Key key;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr, 0,
                    KEY_SET_VALUE, nullptr, key.put(), nullptr);
    RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

bool UninstallEntryExists() {
    return static_cast<bool>(win::OpenRegistryKey(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ravlo", KEY_READ));
}

std::wstring ProgramsMenu() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Exists(WinPath(RAVLO_SETUP_EXE))) << "run the release step first";
        installDir_ = FreshFolder(L"installed") + L"\\Ravlo";
        appData_ = FreshFolder(L"installer-appdata");
        SetAppDataFolder(appData_);
        standin_ = std::make_unique<StandinProcess>();
        ASSERT_TRUE(standin_->started());
    }
    void TearDown() override {
        if (const HWND main = FindWindowW(kMainWindowClass, nullptr)) PostMessageW(main, WM_CLOSE, 0, 0);
        PumpFor(500);
        standin_.reset();
    }
    DWORD Install() { return RunAndWait(L"\"" + WinPath(RAVLO_SETUP_EXE) + L"\" /S /D=" + installDir_); }
    bool TakenOver() {
        ClockFont font;
        const int width = ExpectedClockWidth(font, L"yyyy-mm-dd  HH:ff\\nMD ddd");
        return PumpUntil([&] { return LOWORD(standin_->Control(L"ask")) == width; }, kWait);
    }
    Image Clock(const std::wstring& tag) {
        const std::wstring path = OutputPath(L"installer-" + tag + L".bmp");
        standin_->Control(L"save " + path);
        return ReadBmp(path);
    }

    std::wstring installDir_, appData_;
    std::unique_ptr<StandinProcess> standin_;
};

TEST_F(Installer, InstallsRunsUpgradesAndUninstallsForThisUserOnly) {
    ASSERT_EQ(Install(), 0u);
    for (const wchar_t* file : {L"\\Ravlo.exe", L"\\Zentick_x64.dll", L"\\uninstall.exe"})
        EXPECT_TRUE(Exists(installDir_ + file)) << file;
    EXPECT_TRUE(Exists(ProgramsMenu() + L"\\Tindra.lnk"));

    // The installed program takes the clock over.
    auto ravlo = std::make_unique<RavloProcess>(installDir_);
    ASSERT_NE(ravlo->WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(TakenOver());

    // Installing again over the running copy closes it and starts the new one.
    ASSERT_EQ(Install(), 0u);
    EXPECT_TRUE(ravlo->WaitForExit(kWait)) << "the old copy was closed";
    HWND main = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (main = FindWindowW(kMainWindowClass, nullptr)) != nullptr; }, kWait))
        << "the new copy runs";
    ASSERT_TRUE(TakenOver());

    // The uninstaller closes it (the shell's clock paints again), removes the
    // files, the menu entry and the Run value, and keeps the settings.
    SetRunValue(kRunValue, L"\"" + installDir_ + L"\\Ravlo.exe\"");
    ASSERT_TRUE(Exists(appData_ + L"\\" + kDataFolderName + L"\\" + kConfigFolderName));
    ASSERT_TRUE(UninstallEntryExists());
    RunAndWait(L"\"" + installDir_ + L"\\uninstall.exe\" /S");
    // The uninstaller runs from a copy of itself in the temporary folder, so
    // the process started here ends at once; its last step is dropping the
    // Add/Remove Programs entry, after which everything else is done.
    EXPECT_TRUE(PumpUntil([&] { return !UninstallEntryExists(); }, 2 * kWait));
    EXPECT_FALSE(Exists(installDir_ + L"\\uninstall.exe"));
    for (const wchar_t* file : {L"\\Ravlo.exe", L"\\Zentick_x64.dll", L"\\resources"})
        EXPECT_FALSE(Exists(installDir_ + file)) << file;
    // What the shell still holds loaded goes at the next log-on.
    if (Exists(installDir_)) {
        wchar_t cleanup[1024] = {};
        DWORD bytes = sizeof(cleanup) - sizeof(wchar_t);
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                               L"RavloCleanup", RRF_RT_REG_SZ, nullptr, cleanup, &bytes),
                  ERROR_SUCCESS);
        EXPECT_NE(std::wstring(cleanup).find(installDir_), std::wstring::npos);
    }
    EXPECT_TRUE(PumpUntil([&] { return FindWindowW(kMainWindowClass, nullptr) == nullptr; }, kWait));
    EXPECT_TRUE(PumpUntil([&] { return Find(Clock(L"after-uninstall"), IsYellow).found(); }, kWait))
        << "the shell's own clock";
    EXPECT_EQ(RunValue(kRunValue), L"");
    EXPECT_FALSE(Exists(ProgramsMenu() + L"\\Tindra.lnk"));
    EXPECT_TRUE(Exists(appData_ + L"\\" + kDataFolderName + L"\\" + kConfigFolderName)) << "the settings stay";
}

struct Version {
    WORD major = 0, minor = 0, build = 0, revision = 0;
    std::wstring productVersion, productName;
};

Version ReadVersion(const std::wstring& file) {
    Version v;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return v;
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return v;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        v.major = HIWORD(fixed->dwFileVersionMS);
        v.minor = LOWORD(fixed->dwFileVersionMS);
        v.build = HIWORD(fixed->dwFileVersionLS);
        v.revision = LOWORD(fixed->dwFileVersionLS);
    }
    wchar_t* text = nullptr;
    if (VerQueryValueW(data.data(), L"\\StringFileInfo\\080404b0\\ProductVersion", reinterpret_cast<void**>(&text),
                       &length) &&
        text)
        v.productVersion = text;
    if (VerQueryValueW(data.data(), L"\\StringFileInfo\\080404b0\\ProductName", reinterpret_cast<void**>(&text),
                       &length) &&
        text)
        v.productName = text;
    return v;
}

TEST(VersionResources, BothProgramsCarryTheReleaseVersion) {
    for (const wchar_t* file : {RAVLO_EXE, RAVLO_HOOK_DLL}) {
        const Version v = ReadVersion(WinPath(file));
        EXPECT_EQ(v.major, 1) << file;
        EXPECT_EQ(v.minor, 0);
        EXPECT_EQ(v.build, 0);
        EXPECT_EQ(v.revision, 3);
        EXPECT_EQ(v.productVersion, L"1.0 Beta1 1.0.0.3") << "as the about dialog shows it";
        EXPECT_EQ(v.productName, L"Tindra");
    }
    const Version setup = ReadVersion(WinPath(RAVLO_SETUP_EXE));
    EXPECT_EQ(setup.revision, 3);
}

}  // namespace
