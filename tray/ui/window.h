// Our window layer: a C++ object bound to its HWND at WM_NCCREATE, one
// message map per class, no exception ever crossing the window procedure.
#pragma once

#include <windows.h>

#include "ui/message_map.h"
#include "win/handles.h"

namespace ui {

struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;  // null: the arrow
};

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Registers the class (once per process) and creates the window.
    HWND Create(const WindowClass& cls, HWND parent, const RECT& rect, const wchar_t* title, DWORD style, DWORD exStyle,
                HMENU menuOrId = nullptr);
    HWND hwnd() const { return hwnd_; }
    bool IsWindow() const { return hwnd_ && ::IsWindow(hwnd_); }
    // While the object is whole: its handlers see the last messages. A
    // window still there when the object goes is destroyed without them.
    void Destroy();

protected:
    // The class's message map; false sends the message to default processing.
    virtual bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    virtual LRESULT DefaultProcessing(UINT msg, WPARAM wParam, LPARAM lParam);
    // After WM_NCDESTROY; the handle is already cleared.
    virtual void OnFinalMessage() {}

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    HWND hwnd_ = nullptr;
};

// For a base class's destructor, whose derived part is gone: the window is
// unbound from its object (GWLP_USERDATA) first, so its last messages go to
// default processing, then destroyed; `hwnd` is cleared.
void DestroyUnbound(HWND& hwnd) noexcept;

// Paints `area` of `target` through a memory bitmap, so nothing flickers.
template <typename Paint>
void PaintBufferedInto(HDC target, const RECT& area, Paint&& paint) {
    const RECT client = area;
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    win::MemoryDc memory(CreateCompatibleDC(target));
    win::Bitmap bitmap(CreateCompatibleBitmap(target, w, h));
    if (!memory || !bitmap) return;
    win::SelectGuard select(memory.get(), bitmap.get());
    paint(memory.get(), client);
    BitBlt(target, 0, 0, w, h, memory.get(), 0, 0, SRCCOPY);
}

// For WM_PAINT and WM_PRINTCLIENT (wParam is the DC): `paint` draws the
// whole client area of `hwnd` off screen first.
template <typename Paint>
void PaintBuffered(HWND hwnd, HDC target, Paint&& paint) {
    RECT client{};
    GetClientRect(hwnd, &client);
    PaintBufferedInto(target, client, paint);
}

}  // namespace ui
