// The tray program's PNG resources as GDI+ images.
#pragma once

#include "res/resource_ids.h"
#include "win/dpi.h"
#include "win/gdip_image.h"

namespace ui {

inline win::GdipImage PngResource(UINT id) {
    win::GdipImage image;
    image.LoadResource(GetModuleHandleW(nullptr), id, RT_PNG_NAME);
    return image;
}

// A picture the build draws for 100, 150 and 200 %: the one for `dpi`
// (win::PictureScale), drawn into the 96-DPI size scaled to `dpi`.
struct ScaledPicture {
    UINT at100;
    UINT at150;
    UINT at200;
};
constexpr ScaledPicture kPanelPicture{IDR_PANEL_BACKGROUND, IDR_PANEL_BACKGROUND_150, IDR_PANEL_BACKGROUND_200};
constexpr ScaledPicture kGearPicture{IDR_GEAR, IDR_GEAR_150, IDR_GEAR_200};
constexpr ScaledPicture kPanelDarkPicture{IDR_PANEL_BACKGROUND_DARK, IDR_PANEL_BACKGROUND_DARK_150,
                                          IDR_PANEL_BACKGROUND_DARK_200};
constexpr ScaledPicture kGearDarkPicture{IDR_GEAR_DARK, IDR_GEAR_DARK_150, IDR_GEAR_DARK_200};
constexpr ScaledPicture kLogoPicture{IDR_ABOUT_LOGO, IDR_ABOUT_LOGO_150, IDR_ABOUT_LOGO_200};

inline win::GdipImage PngResourceAtScale(const ScaledPicture& picture, int scale) {
    switch (scale) {
        case 100: return PngResource(picture.at100);
        case 150: return PngResource(picture.at150);
        default: return PngResource(picture.at200);
    }
}

inline win::GdipImage PngResourceForDpi(const ScaledPicture& picture, UINT dpi) {
    return PngResourceAtScale(picture, win::PictureScale(dpi));
}

// The file name ending of a weather icon drawn for `dpi`: "", "-150" or "-200".
inline const wchar_t* IconSuffixForDpi(UINT dpi) {
    switch (win::PictureScale(dpi)) {
        case 100: return L"";
        case 150: return L"-150";
        default: return L"-200";
    }
}

}  // namespace ui
