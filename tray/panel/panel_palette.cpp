/*
 * Holds the fixed colours of the panel and the reminder and lists which text colour lands on which
 * background. Light() fills a whole palette, Dark() copies it and replaces what differs, and
 * PanelColours and ReminderColours build both looks on first use and hand out references to them.
 * LevelOf turns a level's name into the enum whose number is also the index into the badges. The
 * two pair functions read only the palette passed in, so either look can be checked with the same
 * code.
 */
#include "panel/panel_palette.h"

namespace panel {
namespace {

constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kNearBlack = RGB(0x1A, 0x1A, 0x1A);

// The level colours of the warning signals; black or white on each, whichever
// reads at 4.5:1 or more.
constexpr Badge kBadges[5] = {
    {RGB(0x5C, 0x5C, 0x5C), kWhite},      // another level: grey
    {RGB(0x1E, 0x5A, 0xD2), kWhite},      // 蓝色
    {RGB(0xF5, 0xC4, 0x00), kNearBlack},  // 黄色
    {RGB(0xF0, 0x78, 0x00), kNearBlack},  // 橙色
    {RGB(0xD2, 0x1F, 0x1F), kWhite},      // 红色
};

PanelPalette Light() {
    PanelPalette p{};
    p.card = ui::kPanelPicture;
    p.gear = ui::kGearPicture;
    p.surface = kWhite;
    p.bandTop = RGB(0x1F, 0x55, 0x97);
    p.bandBottom = RGB(0x14, 0x3A, 0x6B);
    p.tileTop = RGB(0xF5, 0xF8, 0xFC);
    p.tileBottom = RGB(0xEA, 0xF0, 0xF8);
    p.tileBorder = RGB(0xD9, 0xE3, 0xEF);
    p.divider = RGB(0xE3, 0xE9, 0xF1);
    p.text = RGB(0x2D, 0x2D, 0x2D);
    p.bandText = kWhite;
    p.festival = RGB(0xFF, 0xD9, 0x8A);
    p.link = RGB(0x0A, 0x5A, 0xD4);
    p.secondary = RGB(0x5C, 0x5C, 0x5C);
    p.dayNote = RGB(0xC0, 0x3A, 0x3A);
    p.good = RGB(0x1B, 0x7A, 0x3A);
    p.bad = RGB(0xC0, 0x3A, 0x3A);
    // The index is a WarningLevel's number, so kBadges has to keep the enum's order: kYellow is 2
    // and gets the yellow fill with near-black text.
    for (int i = 0; i < 5; ++i) p.badges[i] = kBadges[i];
    return p;
}

PanelPalette Dark() {
    // What is not assigned below stays as in the light look: the band's text, the festival colour
    // and the badges. A field added to Light() alone therefore shows its light colour in the dark
    // look too.
    PanelPalette p = Light();
    p.card = ui::kPanelDarkPicture;
    p.gear = ui::kGearDarkPicture;
    p.surface = RGB(0x2B, 0x2B, 0x2B);
    p.bandTop = RGB(0x1B, 0x3D, 0x6E);
    p.bandBottom = RGB(0x11, 0x2A, 0x4E);
    p.tileTop = RGB(0x36, 0x36, 0x36);
    p.tileBottom = RGB(0x31, 0x31, 0x31);
    p.tileBorder = RGB(0x45, 0x45, 0x45);
    p.divider = RGB(0x3F, 0x3F, 0x3F);
    p.text = RGB(0xF0, 0xF0, 0xF0);
    p.link = RGB(0x6C, 0xB8, 0xFF);
    p.secondary = RGB(0xAB, 0xAB, 0xAB);
    p.dayNote = RGB(0xFF, 0x8A, 0x80);
    p.good = RGB(0x6F, 0xD0, 0x8C);
    p.bad = RGB(0xFF, 0x8A, 0x80);
    return p;
}

}  // namespace

// Compares the whole text, so an empty one, or a level's name with anything before or after it,
// becomes kOther and gets the grey badge.
WarningLevel LevelOf(const std::wstring& level) {
    if (level == L"蓝色") return WarningLevel::kBlue;
    if (level == L"黄色") return WarningLevel::kYellow;
    if (level == L"橙色") return WarningLevel::kOrange;
    if (level == L"红色") return WarningLevel::kRed;
    return WarningLevel::kOther;
}

const PanelPalette& PanelColours(bool dark) {
    // Both looks are built at the first call, whichever is asked for, and last until the program
    // ends, so a caller may keep the reference.
    static const PanelPalette light = Light(), night = Dark();
    return dark ? night : light;
}

const ReminderPalette& ReminderColours(bool dark) {
    // Filled by position in the order of ReminderPalette's fields. All are COLORREF, so two
    // swapped values would still compile.
    static const ReminderPalette light{kWhite,
                                       RGB(0xA0, 0xA0, 0xA0),
                                       RGB(0x5F, 0x5F, 0x5F),
                                       RGB(0x2D, 0x2D, 0x2D),
                                       RGB(0x0A, 0x5A, 0xD4),
                                       RGB(0x08, 0x48, 0xAA),
                                       kWhite};
    static const ReminderPalette night{RGB(0x2B, 0x2B, 0x2B),
                                       RGB(0x55, 0x55, 0x55),
                                       RGB(0xB4, 0xB4, 0xB4),
                                       RGB(0xF0, 0xF0, 0xF0),
                                       RGB(0x0A, 0x5A, 0xD4),
                                       RGB(0x1E, 0x6B, 0xE6),
                                       kWhite};
    return dark ? night : light;
}

std::vector<ColourPair> PanelColourPairs(const PanelPalette& p) {
    // Text on a gradient is listed against both of its ends, since the shades between lie between
    // those two.
    std::vector<ColourPair> pairs = {
        {L"title, location, advice, now, state", p.text, p.surface},
        {L"date, lunar date, time (band top)", p.bandText, p.bandTop},
        {L"date, lunar date, time (band bottom)", p.bandText, p.bandBottom},
        {L"festival (band top)", p.festival, p.bandTop},
        {L"festival (band bottom)", p.festival, p.bandBottom},
        {L"day card (top)", p.text, p.tileTop},
        {L"day card (bottom)", p.text, p.tileBottom},
        {L"links", p.link, p.surface},
        {L"holiday count, credit", p.secondary, p.surface},
        {L"the user's day", p.dayNote, p.surface},
        {L"宜", p.good, p.surface},
        {L"忌", p.bad, p.surface},
    };
    // In the order of WarningLevel, like the badges they name; with these five the list has 17
    // pairs.
    const wchar_t* const levels[5] = {L"other", L"蓝色", L"黄色", L"橙色", L"红色"};
    for (int i = 0; i < 5; ++i)
        pairs.push_back({std::wstring(L"warning badge ") + levels[i], p.badges[i].text, p.badges[i].fill});
    return pairs;
}

std::vector<ColourPair> ReminderColourPairs(const ReminderPalette& p) {
    // The border is left out because no text is drawn on it. The button's text keeps its colour
    // under the pointer, so it is paired with both fills.
    return {
        {L"title, dates", p.title, p.background},
        {L"headlines", p.text, p.background},
        {L"button", p.buttonText, p.button},
        {L"button under the pointer", p.buttonText, p.buttonHot},
    };
}

}  // namespace panel
