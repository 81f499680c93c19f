#include "dialogs/about_dialog.h"

#include <uxtheme.h>

#include "common/gdiplus_handles.h"
#include "dialogs/dialog_look.h"
#include "res/resource_ids.h"

namespace dialogs {
namespace {

namespace gdip = Gdiplus::DllExports;

constexpr int kLogoX = 40;
constexpr int kLogoY = 25;
constexpr int kLogoSize = 48;

}  // namespace

bool CAboutDlg::CreateHidden(HWND owner) { return Create(owner, IDD_ABOUT) != nullptr; }

bool CAboutDlg::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CAboutDlg;
    return ui::Dispatch<Self>(this,
                              {
                                  {WM_INITDIALOG, &Self::OnInitDialog},
                                  {WM_COMMAND, &Self::OnCommand},
                                  {WM_ERASEBKGND, &Self::OnEraseBackground},
                                  {WM_PAINT, &Self::OnPaint},
                                  {WM_CTLCOLORSTATIC, &Self::OnCtlColorStatic},
                              },
                              msg, wParam, lParam, result);
}

LRESULT CAboutDlg::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CentreInWorkArea(hwnd());
    ApplyRegularFont(hwnd(), font_);
    SetSmallIcon(hwnd(), icon_);
    SetDlgItemTextW(hwnd(), 1003, kCopyrightText);
    SetDlgItemTextW(hwnd(), 1001, kVersionText);
    logo_ = ui::PngResource(IDR_ABOUT_LOGO);
    return TRUE;
}

// OK, Esc and the close box all hide the dialog; it is never destroyed here.
LRESULT CAboutDlg::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled) {
    const WORD id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL) {
        handled = false;
        return 0;
    }
    ShowWindow(hwnd(), SW_HIDE);
    return 0;
}

LRESULT CAboutDlg::OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }

LRESULT CAboutDlg::OnCtlColorStatic(UINT, WPARAM wParam, LPARAM, bool&) {
    return TransparentStatic(reinterpret_cast<HDC>(wParam));
}

LRESULT CAboutDlg::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    win::PaintScope paint(hwnd());
    RECT client{};
    GetClientRect(hwnd(), &client);
    HDC target = nullptr;
    HPAINTBUFFER buffer = BeginBufferedPaint(paint.dc(), &client, BPBF_TOPDOWNDIB, nullptr, &target);
    if (buffer && target) {
        Draw(target, client);
        EndBufferedPaint(buffer, TRUE);
    } else {
        ui::PaintBufferedInto(paint.dc(), client, [this](HDC dc, const RECT& r) { Draw(dc, r); });
    }
    return 0;
}

void CAboutDlg::Draw(HDC dc, const RECT& client) {
    PaintBackground(hwnd(), dc, client);
    if (!logo_) return;
    const win::gdip::Graphics graphics = win::gdip::GraphicsOn(dc);
    if (!graphics) return;
    gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeHighQuality);
    gdip::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipSetTextRenderingHint(graphics.get(), Gdiplus::TextRenderingHintAntiAlias);
    gdip::GdipDrawImageRectI(graphics.get(), logo_.get(), kLogoX, kLogoY, kLogoSize, kLogoSize);
}

}  // namespace dialogs
