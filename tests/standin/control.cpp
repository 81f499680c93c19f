// The test control channel: command lines sent as WM_COPYDATA (code 'STND')
// to "Shell_TrayWnd", run on the taskbar's own thread, one after another, so
// nothing else (no timer) runs in between.
//
//   size               the clock's last answer to the size query
//   ask                ask the clock for its size now; the answer
//   layout             lay the taskbar out now
//   save PATH          repaint the clock and save its pixels as a BMP
//   savebar PATH       the same for the whole taskbar
//   hide | show        hide or show the clock, then lay out
//   tick ID [COUNT]    deliver WM_TIMER ID to the clock COUNT times
//   restart            start a new taskbar process and end this one
//   quit               end
//   bench-...          the timed commands of bench.cpp
//   gdi                GDI objects the hook library holds in this process (-1: not loaded)
//   spy                record the WM_COPYDATA records the clock gets from now on
//   spy-reset          forget the records seen so far
//   spy-with-flag F    settings records seen with the weather flag F (0 or 1)
//   spy-records | spy-settings | spy-weather    how many (all, settings, weather)
//   spy-flag | spy-period | spy-direction       fields of the last settings record (-1: none)
//   spy-format-length  length of the last settings record's format
//   spy-text-sizes | spy-text-size              text size records, the last one's per cent
//   spy-weather-is TEXT 1 when the last weather record is TEXT: its weather, a space, its temperature
//   light | dark       the taskbar's own look (the clock reads the theme from the registry)
//   own-clock          1 when the clock runs the stand-in's own procedure again
//   proc               the clock's window procedure now (its address)
//   clock-window       the clock's window handle (0: none)
//   retire             stay below every other taskbar from now on (a shell on its way out)
//   count              count timer messages and paints of the clock from now on
//   timer-count ID | paint-count    what was counted since
//
// The commands below act on a target bar, the primary taskbar unless the
// line said otherwise first (bars count from 0, the primary one):
//   on N               the target of the rest of the line is bar N; 1 when it exists
//   bars               how many bars there are slots for (removed ones keep theirs)
//   window             the target's window handle
//   bar-rect           the target's screen rectangle (PackRect)
//   shell-clock-rect   the screen rectangle of the target's own clock (PackRect; 0 when it has none)
//   child-clock | child-count | child-on-top | child-rect    the hook library's clock inside the target
//   child-tick ID [COUNT]  deliver WM_TIMER ID to that clock COUNT times
//   automation-asks    how many times the target's bridge has answered UI Automation
//   move EDGE [T]      along another edge of its monitor, T pixels thick
//   thickness T        T pixels thick
//   hide-bar | show-bar
//   autohide | unhide  slide away until 2 px remain, or back (in a few steps)
//   front              to the front and the foreground, as a click on it
//   shot PATH          what the screen shows over the target's rectangle, as a BMP
//   colour RRGGBB [setting|theme|dwm|wallpaper|none]
//                      a new background, and the broadcast that tells the windows
//                      (WM_SETTINGCHANGE "ImmersiveColorSet" by default)
//   strip-icon RRGGBB  a tray icon of that colour in the show-desktop strip (Windows 11 look)
//   fullscreen M | fullscreen-end    a full-screen window over monitor M, or its end
//   add-secondary SPEC a new "Shell_SecondaryTrayWnd" (SPEC as --secondary); its number
//   remove-secondary N it goes
//   display-change     broadcast WM_DISPLAYCHANGE
//   work-area          broadcast WM_SETTINGCHANGE for SPI_SETWORKAREA
//   quiet              no win events for the rest of the line (a shell that moves
//                      its bars without a word; on Windows the system raises them)
// savebar saves the target's own pixels.
#include <cwchar>
#include <vector>

#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "standin.h"
#include "window_pixels.h"

namespace standin {
namespace {

std::wstring Trim(const std::wstring& s) {
    const auto b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos) return {};
    return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

}  // namespace

LRESULT Taskbar::Control(const std::wstring& commands) {
    LRESULT result = 0;
    target_ = 0;
    std::size_t start = 0;
    while (start <= commands.size()) {
        std::size_t end = commands.find(L';', start);
        if (end == std::wstring::npos) end = commands.size();
        const std::wstring command = Trim(commands.substr(start, end - start));
        if (!command.empty()) {
            const std::size_t space = command.find(L' ');
            result = RunCommand(command.substr(0, space),
                                space == std::wstring::npos ? L"" : Trim(command.substr(space + 1)));
        }
        start = end + 1;
    }
    SetQuiet(false);
    return result;
}

Bar* Taskbar::Target() {
    if (target_ == 0) return this;
    const auto index = static_cast<std::size_t>(target_ - 1);
    return index < secondaries_.size() ? secondaries_[index].get() : nullptr;
}

LRESULT Taskbar::RunCommand(const std::wstring& verb, const std::wstring& argument) {
    const long count = argument.empty() ? 1 : std::wcstol(argument.c_str(), nullptr, 10);
    if (verb == L"on") {
        target_ = static_cast<int>(count);
        return Target() != nullptr;
    }
    if (verb == L"bars") return static_cast<LRESULT>(secondaries_.size() + 1);
    if (verb == L"add-secondary") {
        SecondarySpec spec;
        return ParseSecondary(argument, spec) ? AddSecondary(spec) : -1;
    }
    if (verb == L"remove-secondary") {
        const auto index = static_cast<std::size_t>(count - 1);
        if (count < 1 || index >= secondaries_.size() || !secondaries_[index]) return 0;
        secondaries_[index].reset();
        return 1;
    }
    if (verb == L"display-change") {
        const win::WindowDc screen(nullptr);
        const int bits = GetDeviceCaps(screen.get(), BITSPIXEL);
        SendNotifyMessageW(HWND_BROADCAST, WM_DISPLAYCHANGE, static_cast<WPARAM>(bits),
                           MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
        return 1;
    }
    if (verb == L"work-area") {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
        return 1;
    }
    if (verb == L"quiet") {
        SetQuiet(true);
        return 1;
    }
    if (verb == L"fullscreen" || verb == L"fullscreen-end") {
        std::vector<Bar*> bars{this};
        for (const auto& bar : secondaries_)
            if (bar) bars.push_back(bar.get());
        if (verb == L"fullscreen-end") {
            CloseFullScreen(bars);
            return 1;
        }
        return OpenFullScreen(static_cast<int>(count), bars);
    }
    if (Bar* bar = Target()) {
        bool known = false;
        const LRESULT result = RunBarCommand(*bar, verb, argument, known);
        if (known) return result;
    } else {
        return 0;
    }
    if (verb == L"size") return lastSizeAnswer_;
    if (verb == L"ask") return clock_ ? SendMessageW(clock_, WM_USER + 100, 0, 0) : 0;
    if (verb == L"layout") {
        Layout();
        return 1;
    }
    if (verb == L"save") return SaveWindowPixels(clock_, argument);
    if (verb == L"hide" || verb == L"show") {
        if (!clock_) return 0;
        ShowWindow(clock_, verb == L"hide" ? SW_HIDE : SW_SHOWNOACTIVATE);
        Layout();
        return 1;
    }
    if (verb == L"tick") {
        wchar_t* rest = nullptr;
        const long id = std::wcstol(argument.c_str(), &rest, 10);
        long times = rest && *rest ? std::wcstol(rest, nullptr, 10) : 1;
        for (; times > 0; --times) SendMessageW(clock_, WM_TIMER, static_cast<WPARAM>(id), 0);
        return 1;
    }
    if (verb == L"restart") {
        Restart();
        return 1;
    }
    if (verb == L"quit") {
        DestroyWindowTold(window_);
        return 1;
    }
    if (verb.rfind(L"bench-", 0) == 0) {
        const std::size_t space = argument.find(L' ');
        return RunBench(verb, count, space == std::wstring::npos ? L"" : argument.substr(space + 1));
    }
    if (verb == L"spy") return InstallSpy(clock_);
    if (verb == L"spy-reset") {
        ResetSpy();
        return 1;
    }
    if (verb == L"spy-records") return SpyLast().records;
    if (verb == L"spy-settings") return SpyLast().settingsRecords;
    if (verb == L"spy-weather") return SpyLast().weatherRecords;
    // 1 when the last weather record reads `argument` (its weather, a space, its temperature).
    if (verb == L"spy-weather-is") return SpyLast().weatherTexts == argument;
    if (verb == L"spy-flag") return SpyLast().weatherFaceOn;
    if (verb == L"spy-with-flag") return count == 0 || count == 1 ? SpyLast().withFlag[count] : -1;
    if (verb == L"spy-period") return SpyLast().periodMs;
    if (verb == L"spy-direction") return SpyLast().direction;
    if (verb == L"spy-format-length") return static_cast<LRESULT>(SpyLast().format.size());
    if (verb == L"spy-text-sizes") return SpyLast().textSizeRecords;
    if (verb == L"spy-text-size") return SpyLast().textSizePercent;
    if (verb == L"light" || verb == L"dark") {
        // The taskbar's own look only; the clock reads the theme from the registry.
        SetLightBackground(verb == L"light");
        RedrawWindow(taskbar(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return 1;
    }
    if (verb == L"own-clock")
        return clock_ && GetWindowLongPtrW(clock_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ShellClockProcedure);
    if (verb == L"clock-window") return reinterpret_cast<LRESULT>(clock_);
    if (verb == L"proc") return clock_ ? GetWindowLongPtrW(clock_, GWLP_WNDPROC) : 0;
    if (verb == L"retire") {
        retired_ = true;
        Layout();
        return 1;
    }
    if (verb == L"count") return StartCounting(*this);
    if (verb == L"timer-count") return TimerCount(static_cast<UINT_PTR>(count));
    if (verb == L"paint-count") return PaintCount();
    if (verb == L"gdi") return HookLibraryCount("ZentickLiveGdiObjects");
    // The calls of the library's hook procedure while this thread sends
    // itself `count` messages: 0 when no hook of ours is installed.
    if (verb == L"hook-calls") {
        const long before = HookLibraryCount("ZentickHookCalls");
        for (long i = 0; i < count; ++i) SendMessageW(window_, WM_NULL, 0, 0);
        return before < 0 ? 0 : HookLibraryCount("ZentickHookCalls") - before;
    }
    // The taskbar's thread answers nothing for `count` ms, from the next message on.
    if (verb == L"stall") {
        PostMessageW(window_, kStallMessage, static_cast<WPARAM>(count), 0);
        return 1;
    }
    return 0;
}

// A diagnostic count of the hook library loaded here, or -1 without it;
// held meanwhile, as the library may leave the process at any moment.
long HookLibraryCount(const char* name) {
    HMODULE hook = nullptr;
    if (!GetModuleHandleExW(0, kHookLibraryFileName, &hook)) return -1;
    using CountFn = long (*)();
    auto fn = reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(hook, name)));
    const long count = fn ? fn() : -1;
    FreeLibrary(hook);
    return count;
}

bool Taskbar::SaveWindowPixels(HWND hwnd, const std::wstring& path) {
    if (!hwnd) return false;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return SaveClientPixels(hwnd, path);
}

// Like a shell restart: a new process with new windows; this one ends first.
void Taskbar::Restart() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(exe) + L"\"" + options_.commandLine + L" --wait-pid " +
                        std::to_wstring(GetCurrentProcessId());
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(exe, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        const win::Handle thread(pi.hThread), process(pi.hProcess);
    }
    DestroyWindowTold(window_);
}

LRESULT Taskbar::RunBarCommand(Bar& bar, const std::wstring& verb, const std::wstring& argument, bool& known) {
    known = true;
    const HWND window = bar.window();
    if (verb == L"window") return reinterpret_cast<LRESULT>(window);
    // The hook library's clock inside this bar: its window, whether it is
    // the bar's top child, its screen rectangle.
    const HWND child = FindWindowExW(window, nullptr, kChildClockClass, nullptr);
    if (verb == L"child-clock") return reinterpret_cast<LRESULT>(child);
    if (verb == L"child-count") {
        LRESULT n = 0;
        for (HWND c = child; c; c = FindWindowExW(window, c, kChildClockClass, nullptr)) ++n;
        return n;
    }
    if (verb == L"child-on-top") return child && GetWindow(window, GW_CHILD) == child;
    if (verb == L"child-tick") {
        wchar_t* rest = nullptr;
        const long id = std::wcstol(argument.c_str(), &rest, 10);
        long times = rest && *rest ? std::wcstol(rest, nullptr, 10) : 1;
        for (; child && times > 0; --times) SendMessageW(child, WM_TIMER, static_cast<WPARAM>(id), 0);
        return child != nullptr;
    }
    if (verb == L"automation-asks") return AutomationAnswers(FindWindowExW(window, nullptr, kBridgeClass, nullptr));
    if (verb == L"child-rect") {
        RECT r{};
        if (child) GetWindowRect(child, &r);
        return PackRect(r);
    }
    if (verb == L"bar-rect") {
        RECT r{};
        GetWindowRect(window, &r);
        return PackRect(r);
    }
    if (verb == L"shell-clock-rect") {
        const RECT r = bar.ShellClockRect();
        return IsRectEmpty(&r) ? 0 : PackRect(r);
    }
    if (verb == L"savebar") return SaveWindowPixels(window, argument);
    if (verb == L"shot") {
        // What is due to be drawn (a clock's scroll step of this same line) first.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r{};
        GetWindowRect(window, &r);
        return SaveScreenPixels(r, argument);
    }
    if (verb == L"move") {
        const std::size_t space = argument.find(L' ');
        Edge edge{};
        if (!ParseEdge(argument.substr(0, space), edge)) return 0;
        const int t =
            space == std::wstring::npos ? 0 : static_cast<int>(std::wcstol(argument.c_str() + space, nullptr, 10));
        bar.MoveTo(edge, t);
        return 1;
    }
    if (verb == L"thickness") {
        const int t = static_cast<int>(std::wcstol(argument.c_str(), nullptr, 10));
        if (t <= 0) return 0;
        bar.MoveTo(bar.edge(), t);
        return 1;
    }
    if (verb == L"hide-bar" || verb == L"show-bar") {
        ShowWindowTold(window, verb == L"show-bar");
        return 1;
    }
    if (verb == L"autohide" || verb == L"unhide") {
        bar.Slide(verb == L"autohide");
        return 1;
    }
    if (verb == L"front") {
        bar.Front();
        return 1;
    }
    if (verb == L"strip-icon") {
        const unsigned long rgb = std::wcstoul(argument.c_str(), nullptr, 16);
        bar.SetStripIcon(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        return 1;
    }
    if (verb == L"colour") {
        const std::size_t space = argument.find(L' ');
        const unsigned long rgb = std::wcstoul(argument.substr(0, space).c_str(), nullptr, 16);
        bar.SetTint(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        const std::wstring how = space == std::wstring::npos ? L"setting" : Trim(argument.substr(space + 1));
        DWORD_PTR ignored = 0;
        if (how == L"setting")
            SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                                SMTO_ABORTIFHUNG, 2000, &ignored);
        else if (how == L"wallpaper")
            SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0, SMTO_ABORTIFHUNG, 2000,
                                &ignored);
        else if (how == L"theme")
            SendNotifyMessageW(HWND_BROADCAST, WM_THEMECHANGED, 0, 0);
        else if (how == L"dwm")
            SendNotifyMessageW(HWND_BROADCAST, WM_DWMCOLORIZATIONCOLORCHANGED, rgb, TRUE);
        return 1;
    }
    known = false;
    return 0;
}

}  // namespace standin
