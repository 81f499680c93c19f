// standin_taskbar.exe [--edge bottom|top|left|right] [--thickness N]
//                     [--no-notify] [--no-clock] [--eager-layout] [--light] [--busy] [--wait-pid PID]
//                     [--layout classic|win11] [--secondary SPEC]...
// SPEC: "monitor=N,edge=E,thickness=T,clock=button|bridge|none", any subset;
// by default monitor 1, the bottom edge, and the clock of the layout
// (a "ClockButton" in the classic one, the bridge's in Windows 11's).
#include <cwchar>
#include <vector>

#include "standin.h"
#include "win/handles.h"

namespace standin {

bool ParseEdge(const std::wstring& v, Edge& edge) {
    if (v == L"bottom")
        edge = Edge::kBottom;
    else if (v == L"top")
        edge = Edge::kTop;
    else if (v == L"left")
        edge = Edge::kLeft;
    else if (v == L"right")
        edge = Edge::kRight;
    else
        return false;
    return true;
}

bool ParseSecondary(const std::wstring& text, SecondarySpec& spec) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L',', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring field = text.substr(start, end - start);
        const std::size_t equals = field.find(L'=');
        if (equals == std::wstring::npos) return false;
        const std::wstring key = field.substr(0, equals), value = field.substr(equals + 1);
        if (key == L"monitor") {
            spec.monitor = static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
        } else if (key == L"edge") {
            if (!ParseEdge(value, spec.edge)) return false;
        } else if (key == L"thickness") {
            spec.thickness = static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
        } else if (key == L"clock") {
            if (value == L"button")
                spec.clock = SecondaryClock::kButton;
            else if (value == L"bridge")
                spec.clock = SecondaryClock::kBridge;
            else if (value == L"none")
                spec.clock = SecondaryClock::kNone;
            else
                return false;
        } else {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    std::vector<std::wstring> secondaries;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--edge" && hasValue) {
            if (!ParseEdge(argv[++i], options.edge)) return false;
        } else if (arg == L"--layout" && hasValue) {
            const std::wstring v = argv[++i];
            if (v == L"classic")
                options.layout = Layout::kClassic;
            else if (v == L"win11")
                options.layout = Layout::kWin11;
            else
                return false;
        } else if (arg == L"--secondary" && hasValue) {
            secondaries.push_back(argv[++i]);
        } else if (arg == L"--thickness" && hasValue) {
            options.thickness = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
        } else if (arg == L"--wait-pid" && hasValue) {
            options.waitForPid = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
        } else if (arg == L"--no-notify") {
            options.withNotifyArea = false;
        } else if (arg == L"--no-clock") {
            options.withClock = false;
        } else if (arg == L"--light") {
            options.light = true;
        } else if (arg == L"--busy") {
            options.busy = true;
        } else if (arg == L"--eager-layout") {
            options.eagerLayout = true;
        } else {
            return false;
        }
    }
    // The secondaries' clocks follow the layout unless they say.
    for (const std::wstring& text : secondaries) {
        SecondarySpec spec;
        if (options.layout == Layout::kWin11) spec.clock = SecondaryClock::kBridge;
        if (!ParseSecondary(text, spec)) return false;
        options.secondaries.push_back(spec);
    }
    // What a restart passes on: everything but the pid to wait for.
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--wait-pid") {
            ++i;
            continue;
        }
        options.commandLine += L" ";
        options.commandLine += argv[i];
    }
    return true;
}

}  // namespace standin

int wmain(int argc, wchar_t** argv) {
    standin::Options options;
    if (!standin::ParseOptions(argc, argv, options)) return 2;
    // DPI aware, as the shell is: its windows are drawn at the prefix's DPI.
    using AwarenessFn = BOOL(WINAPI*)(HANDLE);
    const auto perMonitor = reinterpret_cast<AwarenessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    const auto kPerMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    const auto kPerMonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
    if (!perMonitor || (!perMonitor(kPerMonitorV2) && !perMonitor(kPerMonitor))) SetProcessDPIAware();
    if (options.waitForPid) {
        if (const win::Handle previous{OpenProcess(SYNCHRONIZE, FALSE, options.waitForPid)})
            WaitForSingleObject(previous.get(), 30000);
    }
    // The process's multithreaded apartment lives as long as it does, as a
    // shell's does with its many COM threads. Without this, the last element
    // a UI Automation client lets go takes the apartment down inside that
    // very call, and Wine's COM then waits for the call to end: the bridge's
    // next answer hangs this thread for good.
    using MtaUsageFn = HRESULT(WINAPI*)(HANDLE*);  // CoIncrementMTAUsage, from Windows 8 on
    if (const auto keepMta = reinterpret_cast<MtaUsageFn>(
            reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"ole32.dll"), "CoIncrementMTAUsage")))) {
        HANDLE cookie = nullptr;
        keepMta(&cookie);
    }
    standin::Taskbar taskbar(options);
    if (!taskbar.Create()) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
