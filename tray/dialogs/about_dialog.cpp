/*
 * Runs a small modeless dialog that is created hidden and afterwards only shown and hidden.
 * Initialisation settles the DPI first, then derives font, icon and logo from it; a DPI change
 * renews them. Painting goes through an off-screen buffer, with background and logo drawn by one
 * routine whichever buffer is in use.
 */
#include "dialogs/about_dialog.h"

#include <uxtheme.h>

#include "dialogs/dialog_look.h"
#include "res/resource_ids.h"
#include "win/dpi.h"
#include "win/gdiplus_handles.h"

namespace dialogs {
namespace {

namespace gdip = Gdiplus::DllExports;

constexpr int kLogoX = 40;
constexpr int kLogoY = 25;
constexpr int kLogoSize = 48;

}  // namespace

bool CAboutDlg::CreateHidden(HWND owner) { return Create(owner, IDD_ABOUT) != nullptr; }

// Erasing is answered with 1 and draws nothing, because OnPaint covers the whole client area; a
// separate erase would show as flicker.
bool CAboutDlg::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CAboutDlg;
    return ui::Dispatch<Self>(this,
                              {
                                  // FALSE: no focus yet, which would activate the dialog made
                                  // hidden; its first activation gives the first control the focus.
                                  ui::On<&Self::OnInitDialog>(WM_INITDIALOG, ui::Returns(FALSE)),
                                  ui::OnCommand<&Self::OnCommand>(),
                                  ui::Answer(WM_ERASEBKGND, 1),
                                  ui::On<&Self::OnPaint>(WM_PAINT),
                                  ui::OnDc<&Self::OnCtlColorStatic>(WM_CTLCOLORSTATIC),
                                  ui::On<&Self::OnDpiChanged>(win::kMsgDpiChanged),
                                  ui::On<&Self::OnSettingChange>(WM_SETTINGCHANGE, ui::kThenDefault),
                              },
                              msg, wParam, lParam, result);
}

// dpi_ has to be set first: the font, the small icon and the logo picture are all chosen by it.
void CAboutDlg::OnInitDialog() {
    dpi_ = TakeOverDpiScaling(hwnd());
    titleBar_.Follow(hwnd());
    CentreInWorkArea(hwnd());
    ApplyRegularFont(hwnd(), font_, dpi_);
    SetSmallIcon(hwnd(), icon_, dpi_);
    SetDlgItemTextW(hwnd(), IDC_ABOUT_COPYRIGHT, kCopyrightText);
    SetDlgItemTextW(hwnd(), IDC_ABOUT_VERSION, kVersionText);
    logo_ = ui::PngResourceForDpi(ui::kLogoPicture, dpi_);
}

// Windows broadcasts WM_SETTINGCHANGE when the user switches between light and dark, so the title
// bar is matched again.
void CAboutDlg::OnSettingChange() { titleBar_.Follow(hwnd()); }

void CAboutDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    FollowDpiChange(hwnd(), font_, dpi_, wParam, lParam);
    SetSmallIcon(hwnd(), icon_, dpi_);
    // The picture is fetched again for the new DPI instead of stretching the one loaded for the
    // old.
    logo_ = ui::PngResourceForDpi(ui::kLogoPicture, dpi_);
}

// OK, Esc and the close box all hide the dialog; it is never destroyed here.
bool CAboutDlg::OnCommand(UINT id, UINT, HWND) {
    if (id != IDOK && id != IDCANCEL) return false;
    ShowWindow(hwnd(), SW_HIDE);
    return true;
}

LRESULT CAboutDlg::OnCtlColorStatic(HDC dc) { return TransparentStatic(dc); }

void CAboutDlg::OnPaint() {
    win::PaintScope paint(hwnd());
    RECT client{};
    GetClientRect(hwnd(), &client);
    HDC target = nullptr;
    // Null when the theme library cannot supply a buffer; the other branch then draws the same
    // content through the program's own buffering.
    HPAINTBUFFER buffer = BeginBufferedPaint(paint.dc(), &client, BPBF_TOPDOWNDIB, nullptr, &target);
    if (buffer && target) {
        Draw(target, client);
        EndBufferedPaint(buffer, TRUE);
    } else {
        ui::PaintBufferedInto(paint.dc(), client, [this](HDC dc, const RECT& r) { Draw(dc, r); });
    }
}

void CAboutDlg::Draw(HDC dc, const RECT& client) {
    PaintBackground(hwnd(), dc, client);
    // Without a logo, or without a graphics object below, the dialog still gets its background.
    if (!logo_) return;
    const win::gdip::Graphics graphics = win::gdip::GraphicsOn(dc);
    if (!graphics) return;
    gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeHighQuality);
    gdip::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipSetTextRenderingHint(graphics.get(), Gdiplus::TextRenderingHintAntiAlias);
    // At 144 DPI the 48-pixel logo side becomes 72 and the left offset of 40 becomes 60.
    const auto scaled = [this](int v) { return win::Scale(v, dpi_); };
    gdip::GdipDrawImageRectI(graphics.get(), logo_.get(), scaled(kLogoX), scaled(kLogoY), scaled(kLogoSize),
                             scaled(kLogoSize));
}

}  // namespace dialogs
