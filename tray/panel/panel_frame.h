// One drawing of the popup panel (flow_drawing.cpp): its content laid out at
// a DPI and drawn in a palette into a 32-bit bitmap of premultiplied ARGB,
// whose alpha is the layered window's shape.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "panel/panel_layout.h"
#include "panel/panel_palette.h"
#include "win/gdip_image.h"
#include "win/handles.h"

namespace panel {

struct PanelPictures {
    const win::GdipImage* card = nullptr;
    const win::GdipImage* gear = nullptr;
    const std::array<win::GdipImage, 3>* icons = nullptr;  // the days' weather icons; empty ones are not drawn
};

// The link under the pointer, drawn underlined.
enum class HotLink { kNone, kLocation, kWeb };

class PanelFrame {
public:
    // The layout alone, measured as Draw measures it.
    static PanelLayout LayOut(const PanelContent& content, UINT dpi);

    // Lays `content` out at `dpi` and draws it; false (and nothing drawn)
    // when GDI or GDI+ failed.
    bool Draw(const PanelContent& content, UINT dpi, const PanelPalette& palette, const PanelPictures& pictures,
              HotLink hot);

    const PanelLayout& layout() const { return layout_; }
    SIZE size() const { return {layout_.width, layout_.height}; }
    // The memory DC with the drawn bitmap selected, for UpdateLayeredWindow.
    HDC dc() const { return dc_.get(); }
    // The pixels, top row first; null before a drawing.
    const std::uint32_t* pixels() const { return static_cast<const std::uint32_t*>(bits_); }

private:
    PanelLayout layout_;
    win::Bitmap bitmap_;  // before the DC, which goes first and lets it go
    win::MemoryDc dc_;
    void* bits_ = nullptr;
};

}  // namespace panel
