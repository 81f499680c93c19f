#include "ui/window.h"

namespace ui {

void DestroyUnbound(HWND& hwnd) noexcept {
    if (!hwnd) return;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    const HWND window = hwnd;
    hwnd = nullptr;
    if (::IsWindow(window)) DestroyWindow(window);
}

Window::~Window() { DestroyUnbound(hwnd_); }

void Window::Destroy() {
    if (hwnd_ && ::IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND Window::Create(const WindowClass& cls, HWND parent, const RECT& rect, const wchar_t* title, DWORD style,
                    DWORD exStyle, HMENU menuOrId) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{sizeof(existing)};
    if (!GetClassInfoExW(instance, cls.name, &existing)) {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.style = cls.style;
        wc.lpfnWndProc = &Window::Procedure;
        wc.hInstance = instance;
        wc.hCursor = cls.cursor ? cls.cursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = cls.background;
        wc.lpszClassName = cls.name;
        if (!RegisterClassExW(&wc)) return nullptr;
    }
    return CreateWindowExW(exStyle, cls.name, title, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, menuOrId, instance, this);
}

LRESULT Window::DefaultProcessing(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

// noexcept: a handler that throws ends the program here, where the fault
// shows, rather than unwinding through the system's frames.
LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        auto* created = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        if (created) created->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    if (!self->ProcessMessage(msg, wParam, lParam, result)) result = self->DefaultProcessing(msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->OnFinalMessage();
    }
    return result;
}

}  // namespace ui
