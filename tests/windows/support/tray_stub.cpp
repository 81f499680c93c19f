#include "tray_stub.h"

#include "pump.h"
#include "test_files.h"

namespace testing_win {
namespace {

constexpr const wchar_t* kClassName = L"RavloTestTray";

template <typename Fn>
Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

TrayStub::TrayStub() {
    WNDCLASSEXW wc{sizeof(wc)};
    wc.lpfnWndProc = &TrayStub::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"test tray", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            wc.hInstance, this);
}

TrayStub::~TrayStub() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK TrayStub::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<TrayStub*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && msg >= WM_USER) {
        self->received_.push_back({msg, wParam, lParam});
        if (self->onMessage_) self->onMessage_(self->received_.back());
    }
    switch (msg) {
        case WM_CLOSE:  // recorded, but the window stays
        case WM_CONTEXTMENU:
        case WM_LBUTTONDOWN:
            if (self) self->received_.push_back({msg, wParam, lParam});
            return 0;
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

int TrayStub::Count(UINT msg) const {
    int n = 0;
    for (const Received& r : received_) n += r.msg == msg;
    return n;
}

bool TrayStub::WaitFor(UINT msg, DWORD timeoutMs, Received* out) {
    const bool got = PumpUntil([&] { return Count(msg) > 0; }, timeoutMs);
    if (got && out)
        for (const Received& r : received_)
            if (r.msg == msg) {
                *out = r;
                break;
            }
    return got;
}

HookLibrary::HookLibrary() : module(LoadLibraryW(WinPath(RAVLO_HOOK_DLL).c_str())) {
    if (!module) return;
    HookStart = Export<int (*)(HWND)>(module.get(), "HookStart");
    HookEnd = Export<void (*)()>(module.get(), "HookEnd");
    HookAddClock = Export<int (*)(HWND, HWND)>(module.get(), "HookAddClock");
    HookRelease = Export<void (*)()>(module.get(), "HookRelease");
    HookVersion = Export<int (*)()>(module.get(), "HookVersion");
}

LRESULT SendRecord(HWND to, HWND from, ULONG_PTR code, const void* data, DWORD bytes) {
    COPYDATASTRUCT cds{code, bytes, const_cast<void*>(data)};
    DWORD_PTR result = 0;
    SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                        10000, &result);
    return static_cast<LRESULT>(result);
}

}  // namespace testing_win
