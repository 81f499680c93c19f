// The about dialog: the version beside the logo. Created once, hidden, and
// shown again whenever the menu asks for it.
#pragma once

#include <windows.h>

#include "dialogs/dialog_look.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/png_resource.h"
#include "ui/window.h"
#include "win/handles.h"

namespace dialogs {

class CAboutDlg : public ui::ModelessDialog {
public:
    static constexpr const wchar_t* kVersionText = L"当前版本 1.0 Beta1 1.0.0.3";
    static constexpr const wchar_t* kCopyrightText = L"Copyright © 2026 Corvale. 保留所有权利。";

    bool CreateHidden(HWND owner);

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnInitDialog();
    bool OnCommand(UINT id, UINT code, HWND control);
    void OnPaint();
    LRESULT OnCtlColorStatic(HDC dc);
    void Draw(HDC dc, const RECT& client);
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);
    void OnSettingChange();

    win::GdipImage logo_;
    win::Font font_;
    win::Icon icon_;
    DarkTitleBar titleBar_;
    UINT dpi_ = 96;  // the logo's position is in pixels at 96 DPI, scaled to this
};

}  // namespace dialogs
