#include "standin_process.h"

#include <vector>

#include "pump.h"
#include "test_files.h"

namespace testing_win {
namespace {

constexpr ULONG_PTR kControlCode = 0x53544E44;  // 'STND'

struct Search {
    DWORD pid;
    HWND found;
};

// With a pid, a hidden taskbar matches too; with 0, the process does not matter but the window
// must be visible. FALSE ends the enumeration at the first match.
BOOL CALLBACK MatchTaskbar(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t cls[64];
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    const bool wanted = search->pid == 0 ? IsWindowVisible(hwnd) != FALSE : pid == search->pid;
    if (wanted && GetClassNameW(hwnd, cls, 64) && std::wstring(cls) == L"Shell_TrayWnd") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

DWORD PidOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

}  // namespace

HWND FindTaskbarOf(DWORD pid) {
    Search search{pid, nullptr};
    EnumWindows(&MatchTaskbar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

StandinProcess::StandinProcess(const std::wstring& arguments) {
    process_.reset(LaunchProcess(L"\"" + WinPath(RAVLO_STANDIN_EXE) + L"\" " + arguments, &pid_));
    // A stand-in that never shows its taskbar is ended, so that no process
    // of a failed start outlives the test (and holds ctest's output pipe).
    if (process_ && !WaitForTaskbar(15000)) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}

StandinProcess::~StandinProcess() { Quit(); }

bool StandinProcess::WaitForTaskbar(DWORD timeoutMs) {
    return PumpUntil(
        [this] {
            taskbar_ = FindTaskbarOf(pid_);
            // The stand-in is fully laid out once its clock has been sized.
            return taskbar_ != nullptr && IsWindowVisible(taskbar_);
        },
        timeoutMs);
}

HWND StandinProcess::notifyArea() const { return FindWindowExW(taskbar_, nullptr, L"TrayNotifyWnd", L""); }

HWND StandinProcess::clock() const { return FindWindowExW(notifyArea(), nullptr, L"TrayClockWClass", nullptr); }

LRESULT StandinProcess::Control(const std::wstring& commands) const {
    if (!taskbar_) return 0;
    // The byte count includes the terminating null, so the command "quit" goes over as 10 bytes.
    COPYDATASTRUCT data{kControlCode, static_cast<DWORD>((commands.size() + 1) * sizeof(wchar_t)),
                        const_cast<wchar_t*>(commands.c_str())};
    DWORD_PTR result = 0;
    // WM_COPYDATA has to be sent, not posted, because the receiver may read the data only during
    // the call. No answer within 60 seconds gives 0, the same result as having no taskbar.
    if (!SendMessageTimeoutW(taskbar_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 60000, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

bool StandinProcess::Restart() {
    // Remembered so that the old window, if it is still there, is not taken for the new one.
    const HWND old = taskbar_;
    Control(L"restart");
    if (process_) {
        WaitForSingleObject(process_.get(), 10000);
        process_.reset();
    }
    taskbar_ = nullptr;
    const bool found = PumpUntil(
        [this, old] {
            // Wine's desktop keeps a hidden taskbar of its own; ours is the visible one.
            const HWND candidate = FindTaskbarOf(0);
            if (!candidate || candidate == old) return false;
            taskbar_ = candidate;
            return true;
        },
        15000);
    if (!found) return false;
    // The successor was not launched by this object, so its id and handle are found by way of its
    // window.
    pid_ = PidOf(taskbar_);
    process_.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid_));
    return true;
}

// False means that the process did not end by itself within 10 seconds; having nothing to end
// counts as success.
bool StandinProcess::Quit() {
    if (!taskbar_) return true;
    Control(L"quit");
    // Cleared before the waits, so that a second call, such as the destructor's after a test's own
    // Quit, returns at once.
    taskbar_ = nullptr;
    if (!process_) return true;
    if (WaitForSingleObject(process_.get(), 10000) == WAIT_OBJECT_0) return true;
    TerminateProcess(process_.get(), 1);  // it failed; it must not outlive the test
    WaitForSingleObject(process_.get(), 5000);
    return false;
}

bool StandinProcess::Alive() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT && IsWindow(taskbar_);
}

}  // namespace testing_win
