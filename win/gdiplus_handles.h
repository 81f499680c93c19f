// Owners for GDI+ objects of the flat interface, each freed by its own call;
// the same template as every other handle (win_handles.h).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "win/handles.h"

namespace win::gdip {

namespace flat = Gdiplus::DllExports;

using Graphics = Unique<CloseWith<Gdiplus::GpGraphics*, &flat::GdipDeleteGraphics>>;
using Image = Unique<CloseWith<Gdiplus::GpImage*, &flat::GdipDisposeImage>>;
using Bitmap = Unique<CloseWith<Gdiplus::GpBitmap*, &flat::GdipDisposeImage>>;
using Font = Unique<CloseWith<Gdiplus::GpFont*, &flat::GdipDeleteFont>>;
using SolidBrush = Unique<CloseWith<Gdiplus::GpSolidFill*, &flat::GdipDeleteBrush>>;
using StringFormat = Unique<CloseWith<Gdiplus::GpStringFormat*, &flat::GdipDeleteStringFormat>>;
using Pen = Unique<CloseWith<Gdiplus::GpPen*, &flat::GdipDeletePen>>;
using LineGradient = Unique<CloseWith<Gdiplus::GpLineGradient*, &flat::GdipDeleteBrush>>;
using Path = Unique<CloseWith<Gdiplus::GpPath*, &flat::GdipDeletePath>>;
using ImageAttributes = Unique<CloseWith<Gdiplus::GpImageAttributes*, &flat::GdipDisposeImageAttributes>>;
// GDI+ itself, from GdiplusStartup to GdiplusShutdown; the handle is its token.
using Session = Unique<CloseWith<ULONG_PTR, &Gdiplus::GdiplusShutdown>>;

// Graphics drawing on `dc`; empty when GDI+ cannot draw there.
inline Graphics GraphicsOn(HDC dc) noexcept {
    Graphics graphics;
    if (flat::GdipCreateFromHDC(dc, graphics.put()) != Gdiplus::Ok) graphics.reset();
    return graphics;
}

}  // namespace win::gdip
