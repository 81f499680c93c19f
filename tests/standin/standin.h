// A stand-in for the shell's taskbar: the windows, behaviours and messages
// that the clock takeover relies on, plus a control channel for tests.
#pragma once

#include <windows.h>

#include <string>

namespace standin {

enum class Edge { kBottom, kTop, kLeft, kRight };

struct Options {
    Edge edge = Edge::kBottom;
    int thickness = 0;        // 0: 40 px horizontal, 62 px vertical
    bool withNotifyArea = true;
    bool withClock = true;
    bool eagerLayout = false; // lay out at once when asked, as the real shell does
    bool light = false;       // a light taskbar, as with "SystemUsesLightTheme" = 1
    DWORD waitForPid = 0;     // a restart waits for its predecessor to end
    std::wstring commandLine; // to start the next copy with
};

bool ParseOptions(int argc, wchar_t** argv, Options& options);

// WM_COPYDATA code of a control command sent to "Shell_TrayWnd".
constexpr ULONG_PTR kControlCode = 0x53544E44;  // 'STND'

class Taskbar {
public:
    explicit Taskbar(const Options& options);
    bool Create();
    void Layout();
    // Runs one control command line ("save C:\x.bmp; hide"); returns the
    // result of the last command.
    LRESULT Control(const std::wstring& commands);

    HWND taskbar() const { return taskbar_; }
    HWND notifyArea() const { return notify_; }
    HWND clock() const { return clock_; }
    HWND bandBar() const { return bandBar_; }
    bool layingOut() const { return layingOut_; }
    const Options& options() const { return options_; }
    bool horizontal() const { return options_.edge == Edge::kBottom || options_.edge == Edge::kTop; }
    int thickness() const;

private:
    LRESULT RunCommand(const std::wstring& verb, const std::wstring& argument);
    bool SaveWindowPixels(HWND hwnd, const std::wstring& path);
    void Restart();

    Options options_;
    HWND taskbar_ = nullptr;
    HWND bandBar_ = nullptr;
    HWND notify_ = nullptr;
    HWND clock_ = nullptr;
    bool layingOut_ = false;
    bool retired_ = false;  // laid out below other taskbars, so FindWindow meets those first
    LRESULT lastSizeAnswer_ = 0;
};

// The notification area's background: a dark vertical gradient, so tests can
// tell it from the clock's white text; a near-white one on a light taskbar,
// to tell it from dark text.
void PaintNotifyBackground(HDC dc, const RECT& client);
COLORREF NotifyBackgroundAt(int y, int height);
void SetLightBackground(bool light);

// The shell's own clock: yellow "HH:MM" on the background.
LRESULT CALLBACK ShellClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
constexpr COLORREF kShellClockColour = RGB(255, 220, 0);

// What the spy on the clock has seen of the records sent to it.
struct SpyRecord {
    long records = 0;
    long settingsRecords = 0;
    long weatherRecords = 0;
    int periodMs = -1;
    int direction = -1;
    int weatherFaceOn = -1;
    std::wstring format;
    long textSizeRecords = 0;
    int textSizePercent = -1;
};
bool InstallSpy(HWND clock);
const SpyRecord& SpyLast();
bool IsSpyProcedure(LONG_PTR procedure);

// observers.cpp: hooks on the stand-in's own thread.
bool InstallEagerLayout(Taskbar& taskbar);
// Counts the timer messages and paints that reach the clock from now on.
bool StartCounting(Taskbar& taskbar);
long TimerCount(UINT_PTR id);
long PaintCount();


}  // namespace standin
