// standin_taskbar.exe [--edge bottom|top|left|right] [--thickness N]
//                     [--no-notify] [--no-clock] [--eager-layout] [--light] [--wait-pid PID]
#include <cwchar>

#include "common/win_handles.h"
#include "standin.h"

namespace standin {

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--edge" && hasValue) {
            const std::wstring v = argv[++i];
            if (v == L"bottom") options.edge = Edge::kBottom;
            else if (v == L"top") options.edge = Edge::kTop;
            else if (v == L"left") options.edge = Edge::kLeft;
            else if (v == L"right") options.edge = Edge::kRight;
            else return false;
        } else if (arg == L"--thickness" && hasValue) {
            options.thickness = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
        } else if (arg == L"--wait-pid" && hasValue) {
            options.waitForPid = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
        } else if (arg == L"--no-notify") {
            options.withNotifyArea = false;
        } else if (arg == L"--no-clock") {
            options.withClock = false;
        } else if (arg == L"--eager-layout") {
            options.eagerLayout = true;
        } else if (arg == L"--light") {
            options.light = true;
        } else {
            return false;
        }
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
    if (options.waitForPid) {
        if (const win::Handle previous{OpenProcess(SYNCHRONIZE, FALSE, options.waitForPid)})
            WaitForSingleObject(previous.get(), 30000);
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
