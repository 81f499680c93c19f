/*
 * Prepares a program folder and the user's registry folders, starts the program and watches it
 * from outside through its process handle and its windows. The window lookups share one
 * enumeration callback that gathers matches into a `Search`, and the message-box functions narrow
 * those matches further. Timed waits for a window, a box or the program's own exit poll through
 * PumpUntil, so this thread keeps dispatching its messages meanwhile.
 */
#include "ravlo_process.h"

#include <vector>

#include "pump.h"
#include "test_files.h"

#include "protocol/product_names.h"

namespace testing_win {
namespace {

// A null `className` accepts windows of any class.
struct Search {
    DWORD pid;
    const wchar_t* className;
    std::vector<HWND> found;
};

// Returns TRUE even after a match, so the enumeration runs on and `found` keeps the order in which
// EnumWindows gives the windows.
BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[128];
    if (pid == s->pid && (!s->className || (GetClassNameW(hwnd, cls, 128) && lstrcmpW(cls, s->className) == 0)))
        s->found.push_back(hwnd);
    return TRUE;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(hwnd, buffer, 1024);
    return buffer;
}

}  // namespace

std::wstring MakeProgramFolder(const std::wstring& name, bool withHookLibrary) {
    const std::wstring folder = FreshFolder(name);
    CopyFileW(WinPath(RAVLO_EXE).c_str(), (folder + L"\\Ravlo.exe").c_str(), FALSE);
    if (withHookLibrary) CopyFileW(WinPath(RAVLO_HOOK_DLL).c_str(), (folder + L"\\Zentick_x64.dll").c_str(), FALSE);
    CreateDirectoryW((folder + L"\\resources").c_str(), nullptr);
    return folder;
}

void SetShellFolderValue(const wchar_t* key, const wchar_t* value, DWORD type, const std::wstring& folder) {
    win::Key opened;
    const std::wstring path = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, opened.put(),
                        nullptr) != ERROR_SUCCESS)
        return;
    // The byte count takes in the terminating null: a folder path of 10 characters is stored as 22
    // bytes.
    RegSetValueExW(opened.get(), value, 0, type, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
}

void SetAppDataFolder(const std::wstring& folder) {
    // The known folder's own value, and the copy Windows keeps for old programs.
    SetShellFolderValue(L"User Shell Folders", L"AppData", REG_EXPAND_SZ, folder);
    SetShellFolderValue(L"Shell Folders", L"AppData", REG_SZ, folder);
}

void SetDocumentsFolder(const std::wstring& folder) {
    SetShellFolderValue(L"User Shell Folders", L"Personal", REG_EXPAND_SZ, folder);
    SetShellFolderValue(L"Shell Folders", L"Personal", REG_SZ, folder);
}

// The quotes keep a path with spaces in one piece. When the start fails, process_ is null and pid_
// stays 0.
RavloProcess::RavloProcess(const std::wstring& programFolder) {
    // Started from another folder, as Windows starts it at log-on.
    process_.reset(LaunchProcess(L"\"" + programFolder + L"\\Ravlo.exe\"", &pid_));
}

RavloProcess::~RavloProcess() {
    if (Running()) Kill();
}

HWND RavloProcess::WaitForMainWindow(DWORD timeoutMs) {
    HWND found = nullptr;
    PumpUntil([&] { return (found = FindWindowOf(pid_, kMainWindowClass)) != nullptr; }, timeoutMs);
    return found;
}

bool RavloProcess::WaitForExit(DWORD timeoutMs, DWORD* code) {
    if (!process_) return false;
    // The zero wait only asks for the state; the waiting itself is PumpUntil's. One long wait here
    // would leave this thread's windows unanswered. On a timeout `code` is not touched.
    const bool ended = PumpUntil([&] { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
    if (ended && code) GetExitCodeProcess(process_.get(), code);
    return ended;
}

bool RavloProcess::Running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

void RavloProcess::Kill() {
    if (process_) {
        TerminateProcess(process_.get(), 99);
        // TerminateProcess returns before the process is gone, so its end is waited for here;
        // WaitForExit then reports exit code 99.
        WaitForSingleObject(process_.get(), 5000);
    }
}

HWND FindWindowOf(DWORD pid, const wchar_t* className) {
    Search s{pid, className, {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&s));
    return s.found.empty() ? nullptr : s.found.front();
}

HWND FindVisibleWindowOf(DWORD pid, const wchar_t* className) {
    Search s{pid, className, {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&s));
    for (const HWND w : s.found)
        if (IsWindowVisible(w)) return w;
    return nullptr;
}

std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
    Search s{pid, nullptr, {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

int CountMessageBoxes(DWORD pid, MessageBoxInfo* first) {
    Search s{pid, L"#32770", {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&s));
    int count = 0;
    for (HWND box : s.found) {
        // Other dialogs have the class #32770 too; the child with id 0xFFFF tells a message box
        // from them.
        const HWND text = GetDlgItem(box, 0xFFFF);
        if (!text || !IsWindowVisible(box)) continue;
        // Only the first box is copied out, while the count goes on over the rest.
        if (count++ == 0 && first) *first = {box, TextOf(box), TextOf(text)};
    }
    return count;
}

bool WaitForMessageBox(DWORD pid, DWORD timeoutMs, MessageBoxInfo* box) {
    return PumpUntil([&] { return CountMessageBoxes(pid, box) > 0; }, timeoutMs);
}

// Posted, not sent, so this returns before the box has closed; a caller that needs it gone must
// wait for that.
void PressOk(const MessageBoxInfo& box) { PostMessageW(box.window, WM_COMMAND, IDOK, 0); }

}  // namespace testing_win
