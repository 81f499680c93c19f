// The tray program's PNG resources as GDI+ images.
#pragma once

#include "gdiplus_image.h"
#include "resource_ids.h"

namespace ui {

inline win::GdiplusImage PngResource(UINT id) {
    return win::GdiplusImage::FromResource(GetModuleHandleW(nullptr), id, RT_PNG_NAME);
}

}  // namespace ui
