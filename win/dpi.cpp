/*
 * Answers DPI queries with the per-window or per-monitor call where the system exports it, falling
 * back to the screen's LOGPIXELSY and then to 96. The function pointers are resolved on first use
 * and kept in static locals, so a missing export is looked up only once.
 */
#include "win/dpi.h"

namespace win {
namespace {

// Looked up at run time: the library loads into shells older than the calls.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <typename Fn>
Fn Lookup(const wchar_t* module, const char* name) noexcept {
    // GetModuleHandleW takes no reference, so a pointer found here is good only while something
    // else keeps the module loaded.
    const HMODULE m = GetModuleHandleW(module);
    return m ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

}  // namespace

UINT SystemDpi() noexcept {
    const HDC screen = GetDC(nullptr);
    if (!screen) return kDefaultDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

UINT WindowDpi(HWND hwnd) noexcept {
    static const auto getDpiForWindow = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow && hwnd)
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) return dpi;
    return SystemDpi();
}

UINT MonitorDpi(HMONITOR monitor) noexcept {
    // Loaded once and kept for the life of the process.
    static const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    static const auto getDpiForMonitor =
        shcore
            ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
            : nullptr;
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    // y is the vertical DPI, matching LOGPIXELSY in the fallback; a failed call or a zero falls
    // through to it.
    if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && y != 0) return y;
    return SystemDpi();
}

}  // namespace win
