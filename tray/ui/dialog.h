// Modeless dialogs from dialog templates: created once, then shown and hidden.
#pragma once

#include <windows.h>

#include "ui/message_loop.h"
#include "ui/message_map.h"

namespace ui {

class Dialog {
public:
    Dialog() = default;
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // A modeless dialog from template `templateId` of the program, owned by `owner`.
    HWND Create(HWND owner, UINT templateId);
    HWND hwnd() const { return hwnd_; }
    bool IsWindow() const { return hwnd_ && ::IsWindow(hwnd_); }

protected:
    // The class's message map. For WM_INITDIALOG `result` is what the dialog
    // procedure returns; for other messages it becomes DWLP_MSGRESULT.
    virtual bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

private:
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    HWND hwnd_ = nullptr;
};

// A modeless dialog that takes its keys (Esc, Enter, Tab) from the message
// loop, to which its owner adds it as a filter.
class ModelessDialog : public Dialog, public MessageFilter {
public:
    // These dialogs are created hidden with their owner and shown on demand.
    void Show() { ShowWindow(hwnd(), SW_SHOW); }

    bool PreTranslateMessage(MSG& msg) override {
        if (!IsWindow() || (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd))) return false;
        return IsDialogMessageW(hwnd(), &msg) != FALSE;
    }
};

}  // namespace ui
