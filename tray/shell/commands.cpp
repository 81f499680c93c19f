#include "shell/commands.h"

#include <shellapi.h>

#include "app/registry_key.h"
#include "res/resource_ids.h"
#include "shell/web_pages.h"

namespace shell {
namespace {

void ShellExecuteRunner(HWND owner, const ShellRequest& r) {
    ShellExecuteW(owner, r.verb.empty() ? nullptr : r.verb.c_str(), r.file.c_str(),
                  r.parameters.empty() ? nullptr : r.parameters.c_str(), nullptr, r.show);
}

ShellRunner g_runner = &ShellExecuteRunner;

struct Launcher {
    unsigned id;
    const wchar_t* program;
    const wchar_t* parameters;
};

constexpr Launcher kLaunchers[] = {
    {ID_DATE_TIME, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL timedate.cpl"},
    {ID_TASK_MANAGER, L"TaskMgr.exe", L""},
    {ID_SYSTEM_CONFIGURATION, L"msconfig.exe", L""},
    {ID_ADD_HARDWARE, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL Hdwwiz.cpl"},
    {ID_PROGRAMS, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL appwiz.cpl"},
    {ID_DISPLAY, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL desk.cpl"},
    {ID_INTERNET_OPTIONS, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL inetcpl.cpl"},
    {ID_REGION, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL intl.cpl"},
    {ID_NETWORK, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL ncpa.cpl"},
    {ID_SYSTEM_PROPERTIES, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL sysdm.cpl"},
    {ID_USER_ACCOUNTS, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL nusrmgr.cpl"},
    {ID_POWER_OPTIONS, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL powercfg.cpl"},
    {ID_AUTOMATIC_UPDATES, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL wuaucpl.cpl"},
};

// The system folder, so that no program of the same name in the current
// folder or on the search path is started instead.
std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::wstring result(folder, n);
    if (result.back() != L'\\') result.push_back(L'\\');
    return result;
}

void Run(HWND owner, const ShellRequest& request) { g_runner(owner, request); }

ShellRequest WebPage(const wchar_t* url) { return {L"", url, L"", SW_SHOW}; }

}  // namespace

void SetShellRunner(ShellRunner runner) { g_runner = runner ? runner : &ShellExecuteRunner; }

bool LauncherRequest(unsigned id, ShellRequest& request) {
    for (const Launcher& l : kLaunchers) {
        if (l.id != id) continue;
        const std::wstring folder = SystemFolder();
        if (folder.empty()) return false;
        request = {L"open", folder + l.program, l.parameters, SW_SHOWNORMAL};
        return true;
    }
    return false;
}

ShellRequest SiblingProductRequest() {
    app::RegistryKey key;
    key.SetRoot(HKEY_LOCAL_MACHINE);
    if (key.SetKey(L"Software\\Wow6432Node\\corvale\\Vexmo3")) {
        std::wstring path = key.GetString(L"Install_Dir");
        if (!path.empty()) {
            if (path.back() != L'\\') path.push_back(L'\\');
            path += L"Vexmo3.exe";
            const DWORD attributes = GetFileAttributesW(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
                return {L"", path, L"", SW_SHOW};
        }
    }
    return WebPage(kSiblingProductSite);
}

void ShowDesktop() {
    const WORD keys[] = {VK_LWIN, 'D'};
    INPUT input[4] = {};
    for (int i = 0; i < 4; ++i) {
        const WORD vk = keys[i == 0 || i == 3 ? 0 : 1];
        input[i].type = INPUT_KEYBOARD;
        input[i].ki.wVk = vk;
        input[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, input, sizeof(INPUT));
}

bool RunSimpleCommand(HWND mainWindow, unsigned id) {
    ShellRequest request;
    if (LauncherRequest(id, request)) {
        Run(mainWindow, request);
        return true;
    }
    switch (id) {
        case ID_EXIT: PostMessageW(mainWindow, WM_CLOSE, 0, 0); return true;
        case ID_FEEDBACK: Run(mainWindow, WebPage(kFeedbackForum)); return true;
        case ID_WEBSITE: Run(mainWindow, WebPage(kSiblingProductSite)); return true;
        case ID_SIBLING_PRODUCT: Run(mainWindow, SiblingProductRequest()); return true;
        case ID_SHOW_DESKTOP: ShowDesktop(); return true;
        default: return false;
    }
}

}  // namespace shell
