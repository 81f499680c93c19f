// The tray program's PNG resources as GDI+ images.
#pragma once

#include "common/gdip_image.h"
#include "res/resource_ids.h"

namespace ui {

inline win::GdipImage PngResource(UINT id) {
    win::GdipImage image;
    image.LoadResource(GetModuleHandleW(nullptr), id, RT_PNG_NAME);
    return image;
}

}  // namespace ui
