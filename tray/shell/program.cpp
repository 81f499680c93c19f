/*
 * Runs the program from the one-copy check through the message loop to shutdown. RunProgram leaves
 * at once when the user's mutex already exists, bringing up the running copy's window if it finds
 * one. Otherwise the main window lives and dies inside Run, and the controls and GDI+, started on
 * demand, are ended after it.
 */
#include "shell/program.h"

#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>
#include <objbase.h>
#include <uxtheme.h>

#include "app/app_globals.h"
#include "protocol/product_names.h"
#include "shell/main_frame.h"
#include "ui/message_loop.h"
#include "win/gdiplus_handles.h"
#include "win/handles.h"

namespace shell {
namespace {

ui::MessageLoop g_loop;
bool g_controlsStarted = false;
// Ended after the window (and COM with it).
win::gdip::Session g_gdiplus;

void BringUp(HWND window) {
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
    WINDOWPLACEMENT placement{sizeof(placement)};
    if (!GetWindowPlacement(window, &placement)) return;
    if (placement.showCmd == SW_SHOWMINIMIZED)
        ShowWindow(window, (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
}

int Run() {
    int result = 0;
    {
        // The inner block destroys the frame before RunProgram ends buffered painting and GDI+.
        CMainFrame frame;
        if (frame.CreateMain()) {
            ShowWindow(frame.hwnd(), SW_HIDE);
            result = g_loop.Run();
        }
    }
    return result;
}

}  // namespace

// A user name so long that the suffix would not fit is cut, so the name
// always ends with the whole suffix and stays within the buffer.
void InstanceName(wchar_t (&name)[260]) {
    constexpr DWORD kSuffixLength = sizeof(kInstanceSuffix) / sizeof(wchar_t) - 1;
    DWORD size = 260;
    if (!GetUserNameW(name, &size)) name[0] = L'\0';
    name[259] = L'\0';
    // With a suffix of 9 characters, for example, the name is cut to 250: 250 + 9 and the closing
    // null fill the 260.
    if (lstrlenW(name) > static_cast<int>(260 - 1 - kSuffixLength)) name[260 - 1 - kSuffixLength] = L'\0';
    lstrcatW(name, kInstanceSuffix);
}

ui::MessageLoop& Loop() { return g_loop; }

bool AnotherCopyRuns() {
    wchar_t name[260];
    InstanceName(name);
    const HWND existing = FindWindowW(kMainWindowClass, nullptr);
    // Never closed: the mutex lives as long as this copy.
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, name);
    // An existing mutex still gives a valid handle, so only the error, read before any other call
    // can change it, tells the copies apart. With no handle at all the program runs anyway.
    if (!mutex || GetLastError() != ERROR_ALREADY_EXISTS) return false;
    if (existing) BringUp(existing);
    return true;
}

void StartControls() {
    if (g_controlsStarted) return;
    // Keeps BufferedPaintInit to one call, matched by the one BufferedPaintUnInit in RunProgram.
    g_controlsStarted = true;
    INITCOMMONCONTROLSEX controls{8, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    BufferedPaintInit();
}

void StartGdiplus() {
    if (g_gdiplus) return;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // A failed start leaves the session empty, so the next call tries again.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) g_gdiplus.reset(token);
}

int RunProgram() {
    if (AnotherCopyRuns()) return 0;
    app::App().taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    const int result = Run();
    if (g_controlsStarted) BufferedPaintUnInit();
    g_gdiplus.reset();
    return result;
}

}  // namespace shell
