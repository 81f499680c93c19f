// Where everything of the popup panel goes, at a DPI, from what it shows and
// how large each text is in its font: a function of its inputs alone, with
// the measuring passed in, so that a test can lay out any content at any DPI.
// Every line gets a band of its own, as tall as its font at that DPI; bands
// never meet each other nor a divider; a text too wide for its line ends in
// "…" and its whole text goes into the tooltip over it. All in the window's
// pixels.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "panel/panel_palette.h"

namespace panel {

// The panel's fonts, by their height at 96 DPI.
enum class PanelFont {
    kText,     // 13 px: the title, the lunar date, the location, the lines
    kSmall,    // 12 px: a day's label, temperature and wind, now, the credit
    kWeather,  // 14 px: a day's weather
    kDate,     // 18 px
    kTime,     // 22 px
};
int FontPixels(PanelFont font, UINT dpi);

struct TextSize {
    int width = 0;
    int height = 0;  // the line's height in the font, whatever the text
};
// The size of `text` in `font` at the layout's DPI.
using PanelMeasure = std::function<TextSize(const std::wstring& text, PanelFont font)>;

struct DayCard {
    std::wstring label;  // 今天, 明天, 后天
    std::wstring weather;
    std::wstring temperature;
    std::wstring wind;  // as shown: up to its first 转
    std::wstring tip;   // the day's whole texts
};

// Everything the panel shows, each text whole.
struct PanelContent {
    std::wstring title;
    std::wstring date;       // 2026年12月19日 周六
    std::wstring lunar;      // 农历  丙午(马)年   十一月十一
    std::wstring highlight;  // today's festival or solar term, left out where it does not fit
    std::wstring time;
    std::wstring location;
    std::wstring locationLink;
    // With a forecast: the days' cards, the advice, now and the first
    // warning. Without: one line that says why there is none.
    bool forecast = false;
    std::array<DayCard, 3> days;
    std::wstring advice;
    std::wstring now;
    std::wstring warning;  // the first warning's line; empty: none in force
    WarningLevel warningLevel = WarningLevel::kOther;
    std::wstring warningTip;
    std::wstring state;  // the line without a forecast
    // Today's 宜 and 忌, the activities separated by blanks; both empty: no line.
    std::wstring good, bad;
    std::wstring almanacTip;
    std::wstring dayNote;  // the nearest of the user's days, and how many more
    std::wstring dayNotesTip;
    std::wstring countdown;  // to the next public holiday
    std::wstring credit;
    std::wstring webLink;  // empty: no page to show
};

// A text as placed: the box it is drawn in (as large as the drawn text) and
// what is drawn, the whole text or its beginning and "…".
struct PlacedText {
    RECT box{};
    std::wstring text;
    PanelFont font = PanelFont::kText;
    bool cut = false;
    bool shown() const { return !text.empty(); }
};

// The panel's rows, top to bottom, for whoever checks them.
enum class PanelRow { kTitle, kBand, kLocation, kCards, kState, kAdvice, kAlmanac, kDays, kNow, kWarning, kFooter };
struct PanelBand {
    PanelRow row;
    int top, bottom;  // bottom exclusive
};

struct TipArea {
    RECT area;
    std::wstring text;
};

struct PanelLayout {
    UINT dpi = 96;
    int width = 0, height = 0;
    int line = 1;  // a divider's and a card border's thickness
    // The card picture's parts: its top, drawn as it is, down to `pictureTop`;
    // its bottom edge, the last `pictureBottom` rows; its plain middle between.
    int pictureTop = 0, pictureBottom = 0;
    int bandTop = 0, bandBottom = 0;
    std::vector<int> dividers;  // the top rows of the dividers across the card

    PlacedText title, date, lunar, highlight, time, location, locationLink;
    RECT gear{};
    struct Card {
        RECT box{};
        RECT icon{};
        PlacedText label, weather, temperature, wind;
    };
    std::vector<Card> cards;  // three with a forecast, else none
    PlacedText state, advice, almanac, dayNote, countdown, now, warning;
    std::size_t badMark = 0;  // where 忌 is in almanac.text (宜 is its first character)
    RECT badge{};             // the warning's, around its text
    PlacedText credit, webLink;

    // What can be clicked, in the window's pixels; webArea empty without the link.
    RECT settingsArea{}, locationArea{}, webArea{};
    std::vector<TipArea> tips;
    std::vector<PanelBand> bands;
};

PanelLayout LayOutPanel(const PanelContent& content, UINT dpi, const PanelMeasure& measure);

}  // namespace panel
