// Runs the stand-in taskbar as its own process, the way the shell is one,
// and talks to it through its control channel.
#pragma once

#include <windows.h>

#include <string>

#include "win/handles.h"

namespace testing_win {

class StandinProcess {
public:
    // Starts standin_taskbar.exe with `arguments` and waits for its taskbar.
    explicit StandinProcess(const std::wstring& arguments = L"");
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    bool started() const { return taskbar_ != nullptr; }
    DWORD pid() const { return pid_; }
    HWND taskbar() const { return taskbar_; }
    HWND notifyArea() const;
    HWND clock() const;

    // A control command line (see tests/standin/control.cpp); its result.
    LRESULT Control(const std::wstring& commands) const;
    // The stand-in ends and a new taskbar process takes its place.
    bool Restart();
    bool Quit();
    bool Alive() const;

private:
    bool WaitForTaskbar(DWORD timeoutMs);

    win::Handle process_;
    DWORD pid_ = 0;
    HWND taskbar_ = nullptr;
};

// The taskbar window of class "Shell_TrayWnd" that belongs to process `pid`;
// with 0, the first visible one.
HWND FindTaskbarOf(DWORD pid);

}  // namespace testing_win
