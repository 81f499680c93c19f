// The colours of the popup panel and the reminder in the light and the dark
// look, and every pair of a text's colour and what it is drawn on, so that
// each can be checked to read at 4.5:1 or more. The panel's card picture
// (tools/pictures) is drawn in the same colours.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/png_resource.h"

namespace panel {

// A warning's level, by the colour the service names.
enum class WarningLevel { kOther, kBlue, kYellow, kOrange, kRed };
WarningLevel LevelOf(const std::wstring& level);

struct Badge {
    COLORREF fill;
    COLORREF text;
};

struct PanelPalette {
    ui::ScaledPicture card;  // the card with its band, in these colours
    ui::ScaledPicture gear;
    COLORREF surface;              // the card under the title, the lines and the foot
    COLORREF bandTop, bandBottom;  // the band's gradient, under the date and the time
    COLORREF tileTop, tileBottom;  // a day's card
    COLORREF tileBorder;
    COLORREF divider;
    COLORREF text;       // the title, the location, the days' texts, advice, now, the state line
    COLORREF bandText;   // the date, the lunar date and the time
    COLORREF festival;   // today's festival or solar term, on the band
    COLORREF link;       // "地理位置", "网页版天气" and their underline
    COLORREF secondary;  // the holiday count and whose data it is
    COLORREF dayNote;    // the user's day
    COLORREF good;       // 宜
    COLORREF bad;        // 忌
    Badge badges[5];     // by WarningLevel
};

const PanelPalette& PanelColours(bool dark);

struct ReminderPalette {
    COLORREF background;
    COLORREF border;
    COLORREF title;  // "纪念日提醒" and the dates
    COLORREF text;   // the headlines
    COLORREF button;
    COLORREF buttonHot;
    COLORREF buttonText;
};

const ReminderPalette& ReminderColours(bool dark);

// A text's colour and a colour it is drawn on.
struct ColourPair {
    std::wstring what;
    COLORREF text;
    COLORREF background;
};
// Every such pair of the panel's palette (each text against every shade of
// its background) and of the reminder's.
std::vector<ColourPair> PanelColourPairs(const PanelPalette& palette);
std::vector<ColourPair> ReminderColourPairs(const ReminderPalette& palette);

}  // namespace panel
