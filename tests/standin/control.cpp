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
//   bench-paint N      N repaints of the clock; microseconds in all
//   bench-size N       N size queries; microseconds in all
//   gdi                GDI objects the hook library holds in this process (-1: not loaded)
//   spy                record the WM_COPYDATA records the clock gets from now on
//   spy-records | spy-settings | spy-weather    how many (all, settings, weather)
//   spy-flag | spy-period | spy-direction       fields of the last settings record (-1: none)
//   spy-format-length  length of the last settings record's format
//   own-clock          1 when the clock runs the stand-in's own procedure again
//   proc               the clock's window procedure now (its address)
//   retire             stay below every other taskbar from now on (a shell on its way out)
//   count              count timer messages and paints of the clock from now on
//   timer-count ID | paint-count    what was counted since
#include <cwchar>
#include <vector>

#include "standin.h"
#include "window_pixels.h"

namespace standin {
namespace {

std::wstring Trim(const std::wstring& s) {
    const auto b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos) return {};
    return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

long long Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return (to.QuadPart - from.QuadPart) * 1000000 / f.QuadPart;
}

}  // namespace

LRESULT Taskbar::Control(const std::wstring& commands) {
    LRESULT result = 0;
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
    return result;
}

LRESULT Taskbar::RunCommand(const std::wstring& verb, const std::wstring& argument) {
    const long count = argument.empty() ? 1 : std::wcstol(argument.c_str(), nullptr, 10);
    if (verb == L"size") return lastSizeAnswer_;
    if (verb == L"ask") return clock_ ? SendMessageW(clock_, WM_USER + 100, 0, 0) : 0;
    if (verb == L"layout") {
        Layout();
        return 1;
    }
    if (verb == L"save") return SaveWindowPixels(clock_, argument);
    if (verb == L"savebar") return SaveWindowPixels(taskbar_, argument);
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
        DestroyWindow(taskbar_);
        return 1;
    }
    if (verb == L"bench-paint" || verb == L"bench-size") {
        LARGE_INTEGER from, to;
        QueryPerformanceCounter(&from);
        for (long i = 0; i < count; ++i) {
            if (verb == L"bench-paint") {
                InvalidateRect(clock_, nullptr, FALSE);
                UpdateWindow(clock_);
            } else {
                SendMessageW(clock_, WM_USER + 100, 0, 0);
            }
        }
        QueryPerformanceCounter(&to);
        return static_cast<LRESULT>(Microseconds(from, to));
    }
    if (verb == L"spy") return InstallSpy(clock_);
    if (verb == L"spy-records") return SpyLast().records;
    if (verb == L"spy-settings") return SpyLast().settingsRecords;
    if (verb == L"spy-weather") return SpyLast().weatherRecords;
    if (verb == L"spy-flag") return SpyLast().weatherFaceOn;
    if (verb == L"spy-period") return SpyLast().periodMs;
    if (verb == L"spy-direction") return SpyLast().direction;
    if (verb == L"spy-format-length") return static_cast<LRESULT>(SpyLast().format.size());
    if (verb == L"spy-text-sizes") return SpyLast().textSizeRecords;
    if (verb == L"spy-text-size") return SpyLast().textSizePercent;
    if (verb == L"light" || verb == L"dark") {
        // The taskbar's own look only; the clock reads the theme from the registry.
        SetLightBackground(verb == L"light");
        RedrawWindow(taskbar_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return 1;
    }
    if (verb == L"own-clock")
        return clock_ && GetWindowLongPtrW(clock_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ShellClockProcedure);
    if (verb == L"proc") return clock_ ? GetWindowLongPtrW(clock_, GWLP_WNDPROC) : 0;
    if (verb == L"retire") {
        retired_ = true;
        Layout();
        return 1;
    }
    if (verb == L"count") return StartCounting(*this);
    if (verb == L"timer-count") return TimerCount(static_cast<UINT_PTR>(count));
    if (verb == L"paint-count") return PaintCount();
    if (verb == L"gdi") {
        const HMODULE hook = GetModuleHandleW(L"Zentick_x64.dll");
        using CountFn = long (*)();
        auto fn = hook ? reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(hook, "ZentickLiveGdiObjects"))) : nullptr;
        return fn ? fn() : -1;
    }
    return 0;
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
    DestroyWindow(taskbar_);
}

}  // namespace standin
