// The system fonts the tray program's windows draw with.
#pragma once

#include <windows.h>

namespace ui {

// The system's icon-title font at `height` (a negative LOGFONT height).
inline LOGFONTW IconTitleFont(LONG height) {
    LOGFONTW font{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    font.lfHeight = height;
    return font;
}

}  // namespace ui
