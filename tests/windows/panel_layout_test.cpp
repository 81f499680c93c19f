// The panel's layout as a table: what it can show, with the longest texts
// the program takes (names, warning titles, places, the service's texts at
// their limits), at 96, 120, 144 and 192 DPI, measured and drawn with the
// panel's own fonts. Bands never meet each other nor a divider, every text
// fits its line or ends in "…" with its whole text in the tooltip, and the
// rows between the bands are bare card. Then the colours: every text against
// what it is drawn on at 4.5:1 or more, in both looks. The pictures are saved
// for a look.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/almanac.h"
#include "core/anniversary.h"
#include "panel/panel_frame.h"
#include "panel/panel_palette.h"
#include "support/bmp.h"
#include "support/test_files.h"
#include "tools/clocktext/utf8.h"
#include "ui/png_resource.h"
#include "weather/live_reply.h"
#include "weather/location_reply.h"
#include "win/dpi.h"
#include "win/gdip_image.h"

namespace {

using namespace testing_win;

std::string Utf8(const std::wstring& text) { return clocktext::ToUtf8(text); }

// A text of `n` characters made of `piece` over and over.
std::wstring Long(const std::wstring& piece, std::size_t n) {
    std::wstring text;
    while (text.size() < n) text += piece;
    return text.substr(0, n);
}

panel::PanelContent Top() {
    panel::PanelContent c;
    c.title = L"Tindra 1.0 Beta1 - Corvale";
    c.date = L"2026年12月28日 周一";
    c.lunar = L"农历  丙午(马)年   闰十一月廿九";
    c.highlight = L"腊八节";
    c.time = L"23:58:59";
    c.location = L"北京北京海淀      中国";
    c.locationLink = L"地理位置";
    return c;
}

void WithForecast(panel::PanelContent& c) {
    c.forecast = true;
    const wchar_t* const labels[] = {L"今天", L"明天", L"后天"};
    for (int i = 0; i < 3; ++i)
        c.days[i] = {labels[i], L"多云转晴", L"18℃~8℃", L"北风3-4级", std::wstring(labels[i]) + L"：多云转晴"};
    c.advice = L"Tindra提醒您：天气凉，建议着厚外套加毛衣等春秋服装。";
    c.now = L"现在 18℃ 多云 湿度58% 空气质量78 · 08:50 实况";
    c.credit = L"天气数据 中国天气网";
    c.webLink = L"网页版天气";
}

// The day of 2026 with the longest 宜 and 忌.
core::DayAlmanac LongestAlmanac() {
    core::DayAlmanac longest;
    std::size_t most = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 28; ++day) {
            core::DayAlmanac a = core::AlmanacOn(2026, month, day);
            const std::size_t size = core::ActivitiesText(a.good).size() + core::ActivitiesText(a.bad).size();
            if (size > most) {
                most = size;
                longest = a;
            }
        }
    return longest;
}

void WithAlmanac(panel::PanelContent& c, const core::DayAlmanac& a) {
    c.good = core::ActivitiesText(a.good);
    c.bad = core::ActivitiesText(a.bad);
    c.almanacTip = L"宜：" + c.good + L"\n忌：" + c.bad;
}

void WithWarning(panel::PanelContent& c, const std::wstring& title, panel::WarningLevel level) {
    c.warning = title;
    c.warningLevel = level;
    c.warningTip = title + L"\n深圳市气象台发布深圳市雷电黄色预警信号，请注意防御。";
}

// Everything at the limits the readers and stores cut at.
panel::PanelContent Longest() {
    panel::PanelContent c = Top();
    WithForecast(c);
    c.location = Long(L"新疆维吾尔自治区克孜勒苏柯尔克孜自治州", weather::kMaxLocationText) + L"      " +
                 Long(L"中国电信ADSL", weather::kMaxLocationText);
    const std::wstring weatherText = Long(L"雷阵雨伴有冰雹转大到暴雪", weather::kMaxShortText);
    const std::wstring wind = Long(L"西北风转东南风8-9级", weather::kMaxShortText);
    for (panel::DayCard& day : c.days) {
        day.weather = weatherText;
        day.temperature = L"-40.5℃~-40.5℃";
        day.wind = wind;
        day.tip = day.label + L"：" + day.weather + L"  " + day.temperature + L"  " + day.wind;
    }
    c.advice = L"Tindra提醒您：" +
               Long(L"天气寒冷，建议着厚羽绒服、冬大衣、厚毛衣加保暖内衣等冬季服装。", weather::kMaxReminderText);
    c.now = L"现在 -40.5℃ 雷阵雨伴有冰雹 湿度100% 空气质量500 · 08:50 实况";
    WithWarning(
        c,
        Long(L"新疆维吾尔自治区克孜勒苏柯尔克孜自治州发布暴雪红色预警", weather::kMaxTitleText) + L" 07-06 15:27 等5条",
        panel::WarningLevel::kRed);
    WithAlmanac(c, LongestAlmanac());
    c.dayNote =
        L"7天后：" + Long(L"外婆八十大寿与全家团圆的日子", core::kMaxAnniversaryName) + L"（农历闰十一月廿九） 等500项";
    c.dayNotesTip = c.dayNote;
    c.countdown = L"距国庆节还有365天";
    c.credit = L"天气数据 Open-Meteo.com";
    return c;
}

panel::PanelContent NoForecast(const wchar_t* state, bool webLink) {
    panel::PanelContent c = Top();
    c.state = state;
    if (webLink) c.webLink = L"网页版天气";
    c.countdown = L"距春节还有58天";
    return c;
}

struct Row {
    const char* name;
    const wchar_t* tag;  // in the pictures' names
    panel::PanelContent content;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    panel::PanelContent plain = Top();
    WithForecast(plain);
    rows.push_back({"a forecast", L"forecast", plain});
    rows.push_back({"the longest texts", L"longest", Longest()});
    panel::PanelContent almanac = plain;
    WithAlmanac(almanac, LongestAlmanac());
    rows.push_back({"with 宜 and 忌", L"almanac", almanac});
    panel::PanelContent warning = plain;
    WithWarning(warning, L"广东省深圳市发布雷电黄色预警 15:27", panel::WarningLevel::kYellow);
    warning.dayNote = L"今天：妈妈生日（农历八月十五） 等2项";
    warning.countdown = L"距春节还有58天";
    rows.push_back({"a warning and the days", L"warning-days", warning});
    rows.push_back({"no network", L"no-network", NoForecast(L"未连接网络，暂时无法获取天气", false)});
    rows.push_back({"the service did not answer", L"no-answer", NoForecast(L"天气服务没有应答，稍后会再试", true)});
    panel::PanelContent noPlace = NoForecast(L"未能确定所在地，请点“地理位置”设置", false);
    noPlace.location.clear();
    WithAlmanac(noPlace, LongestAlmanac());
    rows.push_back({"no place, with 宜 and 忌", L"no-place-almanac", noPlace});
    return rows;
}

constexpr UINT kDpis[] = {96, 120, 144, 192};

// Whether `inner` lies inside `outer`.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Where(const Row& row, UINT dpi) { return std::string(row.name) + " at " + std::to_string(dpi) + " DPI"; }

// A text as placed: inside `room`, and the whole text or its beginning and
// "…" with the whole in a tooltip over it.
void ExpectFits(const panel::PanelLayout& l, const panel::PlacedText& placed, const std::wstring& whole,
                const RECT& room, const std::string& what, bool tipWhenCut = true) {
    if (whole.empty()) {
        EXPECT_FALSE(placed.shown()) << what;
        return;
    }
    ASSERT_TRUE(placed.shown()) << what;
    EXPECT_TRUE(Inside(placed.box, room)) << what << ": " << placed.box.left << "," << placed.box.top << " "
                                          << placed.box.right << "," << placed.box.bottom;
    EXPECT_GT(placed.box.right - placed.box.left, 0) << what;
    if (!placed.cut) {
        EXPECT_EQ(placed.text, whole) << what;
        return;
    }
    ASSERT_EQ(placed.text.back(), L'…') << what << ": " << Utf8(placed.text);
    EXPECT_EQ(whole.compare(0, placed.text.size() - 1, placed.text, 0, placed.text.size() - 1), 0) << what;
    if (!tipWhenCut) return;
    const bool tipped = std::any_of(l.tips.begin(), l.tips.end(), [&](const panel::TipArea& t) {
        return t.text.find(whole) != std::wstring::npos && Inside(placed.box, t.area);
    });
    EXPECT_TRUE(tipped) << what << ": the whole text in the tooltip over it";
}

void ExpectLayoutHolds(const Row& row, UINT dpi, const panel::PanelLayout& l) {
    const std::string where = Where(row, dpi);
    const panel::PanelContent& c = row.content;
    const auto s = [dpi](int v) { return win::Scale(v, dpi); };
    ASSERT_EQ(l.width, s(338)) << where;
    EXPECT_GE(l.height, l.pictureTop + l.pictureBottom) << where;

    // Bands in order, never meeting: a row of bare card at least between.
    ASSERT_FALSE(l.bands.empty()) << where;
    for (std::size_t i = 0; i < l.bands.size(); ++i) {
        const panel::PanelBand& b = l.bands[i];
        EXPECT_LT(b.top, b.bottom) << where << ": band " << i;
        EXPECT_GE(b.top, 0) << where;
        EXPECT_LE(b.bottom, l.height) << where;
        if (i + 1 < l.bands.size()) {
            EXPECT_LT(b.bottom, l.bands[i + 1].top) << where << ": bands " << i << " and " << i + 1 << " meet";
        }
        // No band meets a divider.
        for (const int d : l.dividers) {
            EXPECT_TRUE(b.bottom < d || b.top > d + l.line) << where << ": band " << i << " at the divider " << d;
        }
    }

    // The top: the title above the band, the date, the lunar date and the
    // time inside it, the location below it; the festival beside the lunar date.
    const RECT panel{0, 0, l.width, l.height};
    const RECT titleRow{s(8), 0, l.gear.left, l.bandTop}, band{s(8), l.bandTop, s(218), l.bandBottom};
    ExpectFits(l, l.title, c.title, titleRow, where + ": title", false);
    ExpectFits(l, l.date, c.date, band, where + ": date", false);
    ExpectFits(l, l.lunar, c.lunar, band, where + ": lunar date", false);
    EXPECT_LT(l.date.box.bottom, l.lunar.box.top) << where;
    if (l.highlight.shown()) {
        EXPECT_LT(l.highlight.box.right, l.lunar.box.left) << where << ": festival";
    }
    ExpectFits(l, l.time, c.time, {s(220), l.bandTop, s(330), l.bandBottom}, where + ": time", false);
    const RECT locationRow{s(8), l.bandBottom, l.width - s(8), l.dividers.front()};
    ExpectFits(l, l.location, c.location, locationRow, where + ": location");
    ExpectFits(l, l.locationLink, c.locationLink, locationRow, where + ": 地理位置", false);
    if (l.location.shown()) {
        EXPECT_LT(l.location.box.right, l.locationLink.box.left) << where;
    }

    // The body, each text inside the card's margins.
    const RECT body{s(8), l.dividers.front() + l.line, l.width - s(8), l.height};
    if (c.forecast) {
        ASSERT_EQ(l.cards.size(), 3u) << where;
        for (std::size_t i = 0; i < 3; ++i) {
            const panel::PanelLayout::Card& card = l.cards[i];
            const std::string day = where + ": day " + std::to_string(i);
            EXPECT_TRUE(Inside(card.box, body)) << day;
            if (i > 0) {
                EXPECT_LT(l.cards[i - 1].box.right, card.box.left) << day;
            }
            RECT inner = card.box;
            InflateRect(&inner, -l.line, -l.line);
            EXPECT_TRUE(Inside(card.icon, inner)) << day << ": icon";
            EXPECT_EQ(card.icon.right - card.icon.left, s(50)) << day;
            ExpectFits(l, card.label, c.days[i].label, inner, day + ": label");
            EXPECT_GE(card.label.box.left, card.icon.right) << day << ": the label beside the icon";
            EXPECT_FALSE(card.label.cut) << day;
            ExpectFits(l, card.weather, c.days[i].weather, inner, day + ": weather");
            ExpectFits(l, card.temperature, c.days[i].temperature, inner, day + ": temperature");
            ExpectFits(l, card.wind, c.days[i].wind, inner, day + ": wind");
            EXPECT_LE(card.icon.bottom, card.weather.box.top) << day;
            EXPECT_LT(card.weather.box.bottom, card.temperature.box.top + 1) << day;
            EXPECT_LT(card.temperature.box.bottom, card.wind.box.top + 1) << day;
        }
        ExpectFits(l, l.advice, c.advice, body, where + ": advice");
        ExpectFits(l, l.now, c.now, body, where + ": now");
        ExpectFits(l, l.warning, c.warning, body, where + ": warning");
        if (!c.warning.empty()) {
            EXPECT_TRUE(Inside(l.warning.box, l.badge)) << where << ": the warning in its badge";
            EXPECT_TRUE(Inside(l.badge, body)) << where;
            EXPECT_EQ(l.warning.font, panel::PanelFont::kText) << where << ": in the panel's text size";
        }
        EXPECT_FALSE(l.state.shown()) << where;
    } else {
        EXPECT_TRUE(l.cards.empty()) << where << ": no empty cards";
        ExpectFits(l, l.state, c.state, body, where + ": state");
        EXPECT_FALSE(l.state.cut) << where << ": the state's one line is whole";
        EXPECT_FALSE(l.advice.shown() || l.now.shown() || l.warning.shown()) << where;
    }
    if (!c.good.empty()) {
        ASSERT_TRUE(l.almanac.shown()) << where;
        EXPECT_TRUE(Inside(l.almanac.box, body)) << where << ": 宜忌";
        EXPECT_EQ(l.almanac.text.substr(0, 2), L"宜 ") << where;
        ASSERT_LT(l.badMark, l.almanac.text.size()) << where;
        EXPECT_EQ(l.almanac.text[l.badMark], L'忌') << where << ": " << Utf8(l.almanac.text);
    } else {
        EXPECT_FALSE(l.almanac.shown()) << where;
    }
    ExpectFits(l, l.countdown, c.countdown, body, where + ": countdown");
    ExpectFits(l, l.dayNote, c.dayNote, body, where + ": the user's day");
    if (l.dayNote.shown() && l.countdown.shown()) {
        EXPECT_LT(l.dayNote.box.right, l.countdown.box.left) << where;
    }
    ExpectFits(l, l.credit, c.credit, body, where + ": credit");
    ExpectFits(l, l.webLink, c.webLink, body, where + ": 网页版天气", false);
    if (l.credit.shown() && l.webLink.shown()) {
        EXPECT_LT(l.credit.box.right, l.webLink.box.left) << where;
    }
    EXPECT_EQ(IsRectEmpty(&l.webArea) == FALSE, !c.webLink.empty()) << where;
    for (const panel::TipArea& tip : l.tips) {
        EXPECT_TRUE(Inside(tip.area, panel)) << where << ": a tooltip's area";
    }
}

// The pictures a panel at `dpi` draws with.
struct Pictures {
    win::GdipImage card, gear;
    std::array<win::GdipImage, 3> icons;

    Pictures(UINT dpi, bool dark) {
        const panel::PanelPalette& palette = panel::PanelColours(dark);
        card = ui::PngResourceForDpi(palette.card, dpi);
        gear = ui::PngResourceForDpi(palette.gear, dpi);
        const std::wstring folder = WinPath(RAVLO_PICTURES_DIR) + L"\\resources\\";
        const wchar_t* const numbers[] = {L"1", L"7", L"6"};
        for (int i = 0; i < 3; ++i)
            icons[i].LoadFile(folder + numbers[i] + ui::IconSuffixForDpi(dpi) + L".png", 1 << 20);
    }
    panel::PanelPictures Of() const { return {&card, &gear, &icons}; }
};

Image PixelsOf(const panel::PanelFrame& frame) {
    Image image;
    image.width = frame.size().cx;
    image.height = frame.size().cy;
    const std::uint32_t* p = frame.pixels();
    for (int i = 0; i < image.width * image.height; ++i) image.pixels.push_back(p[i] & 0xFFFFFF);
    return image;
}

void Save(const panel::PanelFrame& frame, const std::wstring& name) {
    WritePng(OutputPath(name + L".png"), frame.size().cx, frame.size().cy,
             reinterpret_cast<const unsigned*>(frame.pixels()));
}

// Rows of the body between two bands hold nothing but the bare card.
void ExpectBareBetweenBands(const panel::PanelLayout& l, const Image& pixels, COLORREF surface,
                            const std::string& where) {
    const int x0 = win::Scale(6, l.dpi), x1 = l.width - x0;
    for (std::size_t i = 0; i + 1 < l.bands.size(); ++i) {
        if (l.bands[i].bottom < l.dividers.front()) continue;  // the top is the picture's
        for (int y = l.bands[i].bottom; y < l.bands[i + 1].top; ++y) {
            if (std::any_of(l.dividers.begin(), l.dividers.end(), [&](int d) { return y >= d && y < d + l.line; }))
                continue;
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = pixels.At(x, y);
                const bool bare = std::abs(Red(p) - GetRValue(surface)) < 6 &&
                                  std::abs(Green(p) - GetGValue(surface)) < 6 &&
                                  std::abs(Blue(p) - GetBValue(surface)) < 6;
                if (!bare) {
                    ADD_FAILURE() << where << ": ink at " << x << "," << y << " between bands " << i << " and "
                                  << i + 1;
                    return;
                }
            }
        }
    }
}

TEST(PanelLayout, EveryContentAtEveryDpiGivesEachLineABandOfItsOwn) {
    for (const Row& row : Rows())
        for (const UINT dpi : kDpis) {
            const panel::PanelLayout l = panel::PanelFrame::LayOut(row.content, dpi);
            ExpectLayoutHolds(row, dpi, l);
            // What is drawn keeps to the bands.
            for (const bool dark : {false, true}) {
                const Pictures pictures(dpi, dark);
                panel::PanelFrame frame;
                ASSERT_TRUE(
                    frame.Draw(row.content, dpi, panel::PanelColours(dark), pictures.Of(), panel::HotLink::kNone));
                EXPECT_EQ(frame.layout().height, l.height) << Where(row, dpi) << ": drawn as laid out";
                ExpectBareBetweenBands(frame.layout(), PixelsOf(frame), panel::PanelColours(dark).surface,
                                       Where(row, dpi) + (dark ? " dark" : " light"));
                Save(frame,
                     std::wstring(L"panel-layout-") + row.tag + L"-" + std::to_wstring(dpi) + (dark ? L"-dark" : L""));
            }
        }
}

// The cut texts of the longest content, for the record.
TEST(PanelLayout, TheLongestTextsAreCutWithAnEllipsis) {
    const panel::PanelLayout l = panel::PanelFrame::LayOut(Longest(), 96);
    for (const panel::PlacedText* t :
         {&l.location, &l.advice, &l.warning, &l.dayNote, &l.cards[0].weather, &l.cards[0].wind, &l.almanac}) {
        EXPECT_TRUE(t->cut) << Utf8(t->text);
        EXPECT_NE(t->text.find(L'…'), std::wstring::npos) << Utf8(t->text);
    }
}

// --- colours ----------------------------------------------------------------------

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2's relative luminance and contrast ratio.
double Luminance(COLORREF c) {
    return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) + 0.0722 * Linear(GetBValue(c));
}
double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(PanelColours, EveryTextReadsAtFourAndAHalfToOneInBothLooks) {
    for (const bool dark : {false, true}) {
        const char* look = dark ? "dark" : "light";
        std::vector<panel::ColourPair> pairs = panel::PanelColourPairs(panel::PanelColours(dark));
        for (panel::ColourPair& p : panel::ReminderColourPairs(panel::ReminderColours(dark))) {
            p.what = L"reminder: " + p.what;
            pairs.push_back(p);
        }
        ASSERT_GE(pairs.size(), 20u);
        for (const panel::ColourPair& p : pairs) {
            const double ratio = Contrast(p.text, p.background);
            std::printf("[ CONTRAST ] %-5s %-45s #%02X%02X%02X on #%02X%02X%02X  %5.2f:1\n", look, Utf8(p.what).c_str(),
                        GetRValue(p.text), GetGValue(p.text), GetBValue(p.text), GetRValue(p.background),
                        GetGValue(p.background), GetBValue(p.background), ratio);
            EXPECT_GE(ratio, 4.5) << look << " " << Utf8(p.what);
        }
    }
}

// The card picture is drawn in the palette's colours, so the table above is
// about what shows: the card's surface, the band at its top and bottom.
TEST(PanelColours, TheCardPictureIsThePalettes) {
    for (const bool dark : {false, true})
        for (const UINT dpi : kDpis) {
            const panel::PanelPalette& palette = panel::PanelColours(dark);
            const Pictures pictures(dpi, dark);
            panel::PanelFrame frame;
            ASSERT_TRUE(frame.Draw(Rows()[0].content, dpi, palette, pictures.Of(), panel::HotLink::kNone));
            const Image pixels = PixelsOf(frame);
            const panel::PanelLayout& l = frame.layout();
            auto close = [](std::uint32_t p, COLORREF c, int by) {
                return std::abs(Red(p) - GetRValue(c)) <= by && std::abs(Green(p) - GetGValue(c)) <= by &&
                       std::abs(Blue(p) - GetBValue(c)) <= by;
            };
            const std::string where = std::string(dark ? "dark" : "light") + " at " + std::to_string(dpi);
            EXPECT_TRUE(close(pixels.At(win::Scale(5, dpi), (l.bandBottom + l.dividers[0]) / 2), palette.surface, 2))
                << where << ": surface";
            EXPECT_TRUE(close(pixels.At(l.width / 2, l.height - win::Scale(6, dpi)), palette.surface, 2)) << where;
            EXPECT_TRUE(close(pixels.At(win::Scale(5, dpi), l.bandTop + win::Scale(2, dpi)), palette.bandTop, 8))
                << where << ": band top";
            EXPECT_TRUE(close(pixels.At(win::Scale(5, dpi), l.bandBottom - win::Scale(2, dpi)), palette.bandBottom, 8))
                << where << ": band bottom";
            const RECT& card = l.cards[0].box;
            EXPECT_TRUE(
                close(pixels.At(card.left + win::Scale(4, dpi), card.top + win::Scale(4, dpi)), palette.tileTop, 6))
                << where << ": a day's card";
        }
}

// --- pictures to look at --------------------------------------------------------

TEST(PanelPictures, WarningsOfEveryColourInBothLooks) {
    const struct {
        const wchar_t* name;
        panel::WarningLevel level;
    } levels[] = {{L"blue", panel::WarningLevel::kBlue},
                  {L"yellow", panel::WarningLevel::kYellow},
                  {L"orange", panel::WarningLevel::kOrange},
                  {L"red", panel::WarningLevel::kRed}};
    for (const bool dark : {false, true})
        for (const auto& level : levels) {
            panel::PanelContent c = Top();
            WithForecast(c);
            WithWarning(c, L"广东省深圳市发布雷电预警 15:27", level.level);
            const Pictures pictures(96, dark);
            panel::PanelFrame frame;
            ASSERT_TRUE(frame.Draw(c, 96, panel::PanelColours(dark), pictures.Of(), panel::HotLink::kNone));
            const Image pixels = PixelsOf(frame);
            const panel::Badge& badge = panel::PanelColours(dark).badges[static_cast<int>(level.level)];
            const RECT& b = frame.layout().badge;
            const std::uint32_t fill = pixels.At(b.left + 2, (b.top + b.bottom) / 2);
            EXPECT_EQ(fill & 0xFFFFFF, static_cast<std::uint32_t>((GetRValue(badge.fill) << 16) |
                                                                  (GetGValue(badge.fill) << 8) | GetBValue(badge.fill)))
                << Utf8(level.name);
            Save(frame, std::wstring(L"panel-warning-") + level.name + (dark ? L"-dark" : L""));
        }
}

}  // namespace
