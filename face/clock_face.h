// The clock face both programs draw: the hook library on the taken-over
// taskbar clock, the tray program in its own clock windows. The caller owns
// the window, its timers and the background; the face holds what the records
// said and the switching state, and draws the text and the weather icon.
// Nothing here throws.
#pragma once

#include <windows.h>

#include <string>

#include "core/clock_format.h"
#include "face/weather_icon.h"
#include "win/handles.h"

namespace face {

constexpr UINT kRepaintMs = 1000;
constexpr UINT kFirstSwitchMs = 3000;
constexpr UINT kScrollStepMs = 100;
constexpr int kScrollStepPx = 4;
// The weather face's lengths at 96 DPI: the icon, the gap between it and the
// weather texts, and the gap above the weather under a stacked date.
constexpr int kIconSize = 25;
constexpr int kIconGap = 5;
constexpr int kStackedWeatherGap = 5;
// Added to the widest line by the size answer.
constexpr int kWidthPadding = 3;
// A face switch that comes round faster than its scroll can finish would keep
// restarting the scroll and flicker between faces.
constexpr int kShortestSwitchMs = 1000;
// The dots per inch at which the face's font and sizes are as designed.
constexpr int kBaseDpi = 96;
// The text size the face is designed at, in per cent (CLOCKDATA_TEXTSIZE).
constexpr int kStandardTextSize = 100;

struct FaceState {
    // From CLOCKDATA_SETTINGS.
    core::ClockFormat format;
    std::wstring rawFormat;
    int switchPeriodMs = 0;
    int direction = 0;  // 1 = vertical, anything else = horizontal
    int weatherFaceOn = 0;
    // From CLOCKDATA_WEATHER.
    std::wstring temperature;
    std::wstring weather;
    int iconNumber = 0;
    bool weatherHeld = false;
    bool iconReload = false;
    // From CLOCKDATA_FOLDER.
    std::wstring resourceFolder;
    // From CLOCKDATA_TEXTSIZE; the standard size until one arrives.
    int textSizePercent = kStandardTextSize;
    // The record's, while a clock draws smaller to fit (textSizePercent):
    // the fits together go no lower than 80 % of it.
    int chosenTextSizePercent = kStandardTextSize;

    // What the face is drawn for (SetLook): the DPI of the clock's window and
    // whether the taskbar is light. Every length of the layout is scaled.
    int dpi = kBaseDpi;
    bool light = false;       // drawn for a light background: dark text, the icon's darker shades
    bool lightTheme = false;  // the user's theme, which decides only where both colours read alike
    double backdrop = -1.0;   // the luminance of the background under the clock (SetBackdrop); < 0 unknown

    // Drawing state.
    bool gdiplusReady = false;  // GDI+ started in this process: icons may load
    win::Font font;             // CreateFaceFont's, for fontDpi, fontSizePercent and fontSharp
    int fontDpi = 0;
    int fontSizePercent = 0;
    bool fontSharp = false;
    COLORREF textColour = RGB(255, 255, 255);
    WeatherIcon icon;
    bool phase = true;  // true: the date face leads
    bool firstSwitch = true;
    int verticalOffset = 0;
    int horizontalOffset = 0;

    // What the last paint showed: its texts, and whether the weather sat
    // under the date (a tall taskbar) rather than switching with it.
    std::wstring shownText;
    bool stacked = false;

    // What FitHeight chose for the clock's height: a smaller font when two
    // lines do not fit in the face's own (null: that one), and one row when
    // they do not fit even at the smallest.
    win::Font fitFont;
    bool oneRow = false;
    int fitHeight = 0;
    int fitFontPixels = 0;
    int fitRows = 0;
    // What FitInto chose for a room too narrow even at 80 %: the format's
    // first line alone (the reader still reads both).
    bool firstLineOnly = false;
};

// The date face draws one line: a format of one line, or the first line of
// two where the room has no place for the second.
inline bool OneLine(const FaceState& state) noexcept { return state.format.oneLine || state.firstLineOnly; }

// Which record a WM_COPYDATA block held, when it was stored.
enum class Record { kNone, kWeather, kSettings, kFolder, kTextSize };

// Stores a CLOCKDATA_* record. A block that is missing, too short or of
// another code is ignored (kNone); on running out of memory the face keeps
// what it held before.
Record StoreRecord(FaceState& state, const COPYDATASTRUCT* data) noexcept;

// The clock font: the icon-title face at 12 pixels for `dpi` 96 and the
// standard text size, scaled by both and rounded to the nearest pixel.
// `sharp`: drawn without smoothing, as on a light bar, where the smoothed
// thin strokes of Chinese glyphs at clock sizes fall between pixels and come
// out a faint grey; unsmoothed, every pixel of the text is the text colour.
HFONT CreateFaceFont(int dpi = kBaseDpi, int textSizePercent = kStandardTextSize, bool sharp = false) noexcept;
int FaceFontPixels(int dpi, int textSizePercent) noexcept;

// A length of the 96-DPI layout at the face's DPI.
int Scaled(const FaceState& state, int pixels) noexcept;

// Sets what the face is drawn for: the text colour for a light or a dark
// taskbar, and a font for the DPI, the text size and the background when one
// of them changed (or there is none yet). On a change of theme the weather
// icon is loaded again in its shades for the taskbar.
struct LookChange {
    bool font = false;    // the size answer changes too
    bool colour = false;  // a repaint is enough
};
LookChange SetLook(FaceState& state, int dpi, bool light) noexcept;
// The luminance of the background the caller draws under the face: the text
// takes the colour that contrasts more with it (and its font, sharp on a
// light one). True when the colour changed.
bool SetBackdrop(FaceState& state, double luminance) noexcept;

// Fits the face into a clock `height` pixels high: when its lines do not fit,
// a smaller font, down to 80 % of the face's own, and when two lines do not
// fit even then, both on one row. Paint fits by itself; a size answer calls
// it first. True when the fit changed (and with it the width).
constexpr int kSmallestFitPercent = 80;
bool FitHeight(FaceState& state, int height) noexcept;

// Draws the current face into `dc` (width x height) over what the caller
// drew there as the background.
void Paint(FaceState& state, HDC dc, int width, int height) noexcept;

// The width of the widest line the face may draw (the weather face included,
// "zz" counted) and the height of one line, in the face's font on `dc`.
struct Extent {
    int width = 0;
    int lineHeight = 0;
};
bool Measure(const FaceState& state, HDC dc, Extent& extent) noexcept;

// True when the texts the face would draw now differ from those of the last
// paint: a second's tick repaints only then, so a format without seconds
// paints once a minute.
bool NeedsRepaint(const FaceState& state);
// True while there is a weather face to switch to: only then do the switch
// and its scroll run.
bool Switches(const FaceState& state) noexcept;

// When the next face switch is due once switching (re)starts: the first a
// few seconds on, later ones after the period.
UINT NextSwitchMs(const FaceState& state) noexcept;
// A scroll cut short ends where it would have: the trailing face in view.
void EndScroll(FaceState& state, int width, int height) noexcept;

// The switch period to time face switches with.
UINT SwitchPeriodMs(const FaceState& state) noexcept;
// A face switch begins: the other face leads (the date face at the first one)
// and its scroll starts from 0.
void BeginSwitch(FaceState& state) noexcept;
// One scroll step in a window of width x height; true when the scroll has
// reached its end (the caller stops its scroll timer).
bool ScrollStep(FaceState& state, int width, int height) noexcept;

}  // namespace face
