// A program of its own with notification icons of known solid colours, for
// the tests on a real shell's taskbar: `tray_icons.exe RRGGBB...` shows one
// 16-pixel icon per colour, in that order, and takes them away when its
// window (class "RavloTestTrayIcons") is closed.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <vector>

#include "win/handles.h"

namespace {

constexpr const wchar_t* kClass = L"RavloTestTrayIcons";
constexpr int kIconSize = 16;

// An icon of one opaque colour: every pixel of it is `colour` on screen.
HICON SolidIcon(COLORREF colour) {
    const BITMAPINFO info = win::TopDownBitmapInfo(kIconSize, kIconSize);
    void* bits = nullptr;
    const win::Bitmap image(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::Bitmap mask(CreateBitmap(kIconSize, kIconSize, 1, 1, nullptr));
    if (!image || !mask || !bits) return nullptr;
    auto* px = static_cast<DWORD*>(bits);
    for (int i = 0; i < kIconSize * kIconSize; ++i)
        px[i] = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    {
        const win::MemoryDc dc(CreateCompatibleDC(nullptr));
        const win::SelectGuard select(dc.get(), mask.get());
        PatBlt(dc.get(), 0, 0, kIconSize, kIconSize, BLACKNESS);  // opaque everywhere
    }
    ICONINFO icon{TRUE, 0, 0, mask.get(), image.get()};
    return CreateIconIndirect(&icon);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = instance;
    wc.lpszClassName = kClass;
    if (!argv || !RegisterClassW(&wc)) return 1;
    // Hidden, as a tray program's window is: no task button of its own.
    const HWND window =
        CreateWindowExW(0, kClass, L"tray icons", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    std::vector<HICON> icons;
    for (int i = 1; i < argc; ++i) {
        const unsigned long rgb = std::wcstoul(argv[i], nullptr, 16);
        const HICON icon = SolidIcon(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = static_cast<UINT>(i);
        data.uFlags = NIF_ICON | NIF_TIP;
        data.hIcon = icon;
        wcscpy_s(data.szTip, argv[i]);
        if (!icon || !Shell_NotifyIconW(NIM_ADD, &data)) return 2;
        icons.push_back(icon);
    }
    LocalFree(argv);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    for (UINT id = 1; id <= icons.size(); ++id) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = id;
        Shell_NotifyIconW(NIM_DELETE, &data);
    }
    for (const HICON icon : icons) DestroyIcon(icon);
    return 0;
}
