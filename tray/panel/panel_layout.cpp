/*
 * Turns the panel's texts into positioned boxes, clickable areas, tooltips and dividers, without
 * drawing anything. LayOutPanel works from top to bottom: the fixed top comes first, then each
 * optional row takes the y where the one before it ended, and the footer's result is the panel's
 * height. Builder scales the 96 DPI measures and places every text through the caller's measuring
 * function, cutting what does not fit. The order of calls matters, because each row starts from
 * its predecessor's result.
 */
#include "panel/panel_layout.h"

#include <algorithm>
#include <map>

#include "core/text_cut.h"
#include "win/dpi.h"

namespace panel {
namespace {

constexpr int kWidth = 338;  // at 96 DPI, as the card picture

enum class Align { kNear, kCentre, kFar };

// Says what is measured at the layout's DPI, once per text and font.
class Builder {
public:
    Builder(UINT dpi, const PanelMeasure& measure) : dpi_(dpi), measure_(measure) {}

    int s(int pixels) const { return win::Scale(pixels, dpi_); }

    int LineHeight(PanelFont font) {
        const auto known = heights_.find(font);
        if (known != heights_.end()) return known->second;
        // Any text gives the font's line; one with a descender and a Chinese
        // character shows it in full.
        const int height = measure_(L"国Ag", font).height;
        heights_[font] = height;
        return height;
    }

    int Width(const std::wstring& text, PanelFont font) const { return text.empty() ? 0 : measure_(text, font).width; }

    // `whole` on one line between `left` and `right` from `top`, cut with "…"
    // when wider than that.
    PlacedText Place(const std::wstring& whole, PanelFont font, int left, int right, int top, Align align) {
        PlacedText placed;
        placed.font = font;
        // The cutter measures in the same font as the final box, so a text it accepts is as wide
        // here as it was there.
        const core::TextWidth width = [&](std::wstring_view text) { return Width(std::wstring(text), font); };
        // A neighbour may leave less than nothing between the edges; the room is then zero, not
        // negative.
        placed.text = core::CutToWidth(whole, std::max(0, right - left), width);
        placed.cut = placed.text != whole;
        // The box hugs the text that is shown, not the room offered, so callers can set a
        // neighbour against its edge. Between 220 and 330, a centred text 60 wide starts at 220 +
        // (110 - 60) / 2 = 245.
        const int w = Width(placed.text, font), h = LineHeight(font);
        int x = left;
        if (align == Align::kFar) x = right - w;
        if (align == Align::kCentre) x = left + (right - left - w) / 2;
        placed.box = {x, top, x + w, top + h};
        return placed;
    }

private:
    UINT dpi_;
    // Held by reference: the measuring function must outlive the Builder, which LayOutPanel keeps
    // for one call only.
    const PanelMeasure& measure_;
    std::map<PanelFont, int> heights_;
};

void AddTip(PanelLayout& layout, const RECT& area, const std::wstring& text) {
    if (!text.empty() && !IsRectEmpty(&area)) layout.tips.push_back({area, text});
}

// A text cut to fit has its whole text in the tooltip over it.
void TipWhenCut(PanelLayout& layout, const PlacedText& placed, const std::wstring& whole) {
    if (placed.cut) AddTip(layout, placed.box, whole);
}

void AddBand(PanelLayout& layout, PanelRow row, int top, int bottom) { layout.bands.push_back({row, top, bottom}); }

// The title row, the band with the date, the lunar date and the time, and
// the location's row: the card picture's fixed top, scaled.
void LayOutTop(const PanelContent& c, Builder& b, PanelLayout& l) {
    const int w = l.width;
    l.gear = {b.s(300), b.s(10), b.s(315), b.s(25)};
    l.settingsArea = l.gear;
    const int titleHeight = b.LineHeight(PanelFont::kText);
    l.title =
        b.Place(c.title, PanelFont::kText, b.s(10), l.gear.left - b.s(8), (b.s(32) - titleHeight) / 2, Align::kNear);
    AddBand(l, PanelRow::kTitle, l.title.box.top, l.title.box.bottom);

    l.bandTop = b.s(32);
    l.bandBottom = b.s(98);
    const int dateHeight = b.LineHeight(PanelFont::kDate), lunarHeight = b.LineHeight(PanelFont::kText);
    // The spare height is shared equally above, between and below the two lines. At 96 DPI the
    // band is 66 high, so lines of 24 and 17 leave 25, a gap of 8. Fonts too tall for the band
    // give 0, which keeps the lines from overlapping each other.
    const int gap = std::max(0, (l.bandBottom - l.bandTop - dateHeight - lunarHeight) / 3);
    const int right = b.s(218);
    l.date = b.Place(c.date, PanelFont::kDate, b.s(10), right, l.bandTop + gap, Align::kFar);
    l.lunar = b.Place(c.lunar, PanelFont::kText, b.s(10), right, l.date.box.bottom + gap, Align::kFar);
    // Today's festival or term left of the lunar date, or not at all.
    if (!c.highlight.empty()) {
        const int end = l.lunar.box.left - b.s(10);
        // Checked before placing, so that Place never shortens the highlight. With the lunar date
        // starting at 90, the end is 80 and at most 70 pixels of text fit at 96 DPI.
        if (end - b.Width(c.highlight, PanelFont::kText) >= b.s(10))
            l.highlight = b.Place(c.highlight, PanelFont::kText, b.s(10), end, l.lunar.box.top, Align::kFar);
    }
    const int timeHeight = b.LineHeight(PanelFont::kTime);
    l.time = b.Place(c.time, PanelFont::kTime, b.s(220), b.s(330), (l.bandTop + l.bandBottom - timeHeight) / 2,
                     Align::kCentre);
    AddBand(l, PanelRow::kBand, std::min(l.date.box.top, l.time.box.top),
            std::max(l.lunar.box.bottom, l.time.box.bottom));

    const int rowTop = b.s(98), rowBottom = b.s(130);
    const int top = (rowTop + rowBottom - b.LineHeight(PanelFont::kText)) / 2;
    // The link goes first because the location's text gets only what is left of it; a long place
    // name is cut, with its whole text in a tooltip.
    l.locationLink = b.Place(c.locationLink, PanelFont::kText, b.s(10), w - b.s(12), top, Align::kFar);
    l.locationArea = {l.locationLink.box.left - b.s(4), rowTop + b.s(2), w - b.s(4), rowBottom - b.s(2)};
    l.location = b.Place(c.location, PanelFont::kText, b.s(10), l.locationLink.box.left - b.s(12), top, Align::kNear);
    TipWhenCut(l, l.location, c.location);
    AddBand(l, PanelRow::kLocation, top, l.locationLink.box.bottom);
    // This must stay the last divider added here: LayOutPanel starts the rows below from
    // dividers.back().
    l.dividers.push_back(rowBottom);
}

// The three days' cards from `top`; the row's bottom.
int LayOutCards(const PanelContent& c, Builder& b, PanelLayout& l, int top) {
    const int margin = b.s(8), gap = b.s(6);
    // At 96 DPI (338 - 16 - 12) / 3 gives 103, so the cards start at 8, 117 and 226. The pixel
    // lost in the division goes to the right margin.
    const int width = (l.width - 2 * margin - 2 * gap) / 3;
    const int icon = b.s(50);
    int bottom = top;
    for (std::size_t i = 0; i < c.days.size(); ++i) {
        const DayCard& day = c.days[i];
        PanelLayout::Card card;
        const int x = margin + static_cast<int>(i) * (width + gap);
        const int inner = top + l.line + b.s(3);
        card.icon = {x + b.s(14), inner, x + b.s(14) + icon, inner + icon};
        card.label =
            b.Place(day.label, PanelFont::kSmall, card.icon.right + b.s(2), x + width - b.s(5), inner, Align::kFar);
        const int left = x + b.s(4), right = x + width - b.s(4);
        // Each text hangs from the box above it. An empty text still takes its font's line height,
        // so a missing value does not make one card shorter than the others.
        card.weather =
            b.Place(day.weather, PanelFont::kWeather, left, right, card.icon.bottom + b.s(2), Align::kCentre);
        card.temperature =
            b.Place(day.temperature, PanelFont::kSmall, left, right, card.weather.box.bottom + b.s(1), Align::kCentre);
        card.wind =
            b.Place(day.wind, PanelFont::kSmall, left, right, card.temperature.box.bottom + b.s(1), Align::kCentre);
        card.box = {x, top, x + width, card.wind.box.bottom + b.s(5) + l.line};
        AddTip(l, card.box, day.tip);
        bottom = std::max(bottom, static_cast<int>(card.box.bottom));
        l.cards.push_back(card);
    }
    AddBand(l, PanelRow::kCards, top, bottom);
    return bottom;
}

// One line of text across the card at `top`; the next line's top.
int LayOutLine(Builder& b, PanelLayout& l, PanelRow row, PlacedText& placed, const std::wstring& whole, PanelFont font,
               int top) {
    placed = b.Place(whole, font, b.s(10), l.width - b.s(10), top, Align::kNear);
    AddBand(l, row, placed.box.top, placed.box.bottom);
    return placed.box.bottom + b.s(5);
}

// "宜 … 忌 …": when the whole does not fit, each list is cut to its half of
// the line, or to what the other, shorter one leaves; the next line's top.
int LayOutAlmanac(const PanelContent& c, Builder& b, PanelLayout& l, int top) {
    const std::wstring good = L"宜 " + c.good, bad = L"  忌 " + c.bad;
    const int left = b.s(10), room = l.width - 2 * left;
    const PanelFont font = PanelFont::kText;
    const int wg = b.Width(good, font), wb = b.Width(bad, font);
    std::wstring shownGood = good, shownBad = bad;
    if (wg + wb > room) {
        auto cut = [&](const std::wstring& text, int width) {
            return b.Place(text, font, 0, width, 0, Align::kNear).text;
        };
        // At 96 DPI the room is 318 and its half 159. Widths of 250 and 100 cut the good list to
        // 218 and leave the bad one whole; 100 and 300 do the reverse.
        if (wb <= room / 2) {
            shownGood = cut(good, room - wb);
        } else {
            if (wg > room / 2) shownGood = cut(good, room / 2);
            // Measured again after the cut, because a shortened list can end up narrower than its
            // half and the rest goes to the bad list.
            shownBad = cut(bad, room - b.Width(shownGood, font));
        }
    }
    l.almanac = b.Place(shownGood + shownBad, font, left, l.width - left, top, Align::kNear);
    // Place saw only the lists as already shortened, so the flag is worked out again from the full
    // ones.
    l.almanac.cut = shownGood != good || shownBad != bad;
    // The index of 忌 in the joined text, after the two spaces that lead the second list: when the
    // first part has 4 characters, it is 6.
    l.badMark = shownGood.size() + 2;
    AddTip(l, l.almanac.box, c.almanacTip.empty() ? good + bad : c.almanacTip);
    AddBand(l, PanelRow::kAlmanac, l.almanac.box.top, l.almanac.box.bottom);
    return l.almanac.box.bottom + b.s(5);
}

// The user's nearest day on the left, the holiday count on the right.
int LayOutDays(const PanelContent& c, Builder& b, PanelLayout& l, int top) {
    // The countdown is placed first and moves this right edge in, so the day's note gives way when
    // the two do not fit together.
    int end = l.width - b.s(10);
    int bottom = top + b.LineHeight(PanelFont::kText);
    if (!c.countdown.empty()) {
        l.countdown = b.Place(c.countdown, PanelFont::kText, b.s(10), end, top, Align::kFar);
        TipWhenCut(l, l.countdown, c.countdown);
        end = l.countdown.box.left - b.s(10);
    }
    if (!c.dayNote.empty()) {
        l.dayNote = b.Place(c.dayNote, PanelFont::kText, b.s(10), end, top, Align::kNear);
        // Added even when the note is not cut, since dayNotesTip may hold more than the line does.
        AddTip(l, l.dayNote.box, c.dayNotesTip.empty() ? c.dayNote : c.dayNotesTip);
    }
    AddBand(l, PanelRow::kDays, top, bottom);
    return bottom + b.s(5);
}

// The first warning in its badge; the next line's top.
int LayOutWarning(const PanelContent& c, Builder& b, PanelLayout& l, int top) {
    const int pad = b.s(6), rise = b.s(2);
    // The text's room is narrowed by the padding on both sides, so the badge around it keeps to
    // the margins: at 96 DPI the text has 16 to 322 and the badge at most 10 to 328.
    l.warning = b.Place(c.warning, PanelFont::kText, b.s(10) + pad, l.width - b.s(10) - pad, top + rise, Align::kNear);
    l.badge = {l.warning.box.left - pad, top, l.warning.box.right + pad, l.warning.box.bottom + rise};
    AddTip(l, l.badge, c.warningTip.empty() ? c.warning : c.warningTip);
    AddBand(l, PanelRow::kWarning, l.badge.top, l.badge.bottom);
    return l.badge.bottom + b.s(5);
}

// The divider, whose data it is and the web page's link (when there is
// either); the panel's height.
int LayOutFooter(const PanelContent& c, Builder& b, PanelLayout& l, int top) {
    if (c.credit.empty() && c.webLink.empty()) return top + b.s(4);
    const int divider = top + b.s(1);
    l.dividers.push_back(divider);
    const int rowTop = divider + l.line + b.s(8);
    // The two texts differ in font, so each is centred in a row as high as the taller one.
    const int rowHeight = std::max(b.LineHeight(PanelFont::kSmall), b.LineHeight(PanelFont::kText));
    int end = l.width - b.s(10);
    if (!c.webLink.empty()) {
        l.webLink = b.Place(c.webLink, PanelFont::kText, b.s(10), l.width - b.s(12),
                            rowTop + (rowHeight - b.LineHeight(PanelFont::kText)) / 2, Align::kFar);
        // Larger than the text, for easier clicking: it starts just under the divider and reaches
        // 6 pixels below the row, within the 9 that close the panel at 96 DPI.
        l.webArea = {l.webLink.box.left - b.s(4), divider + l.line + b.s(2), l.width - b.s(4),
                     rowTop + rowHeight + b.s(6)};
        end = l.webLink.box.left - b.s(10);
    }
    l.credit = b.Place(c.credit, PanelFont::kSmall, b.s(10), end,
                       rowTop + (rowHeight - b.LineHeight(PanelFont::kSmall)) / 2, Align::kNear);
    TipWhenCut(l, l.credit, c.credit);
    AddBand(l, PanelRow::kFooter, rowTop, rowTop + rowHeight);
    return rowTop + rowHeight + b.s(9);
}

}  // namespace

int FontPixels(PanelFont font, UINT dpi) {
    switch (font) {
        case PanelFont::kSmall: return win::Scale(12, dpi);
        case PanelFont::kWeather: return win::Scale(14, dpi);
        case PanelFont::kDate: return win::Scale(18, dpi);
        case PanelFont::kTime: return win::Scale(22, dpi);
        case PanelFont::kText: break;
    }
    return win::Scale(13, dpi);
}

PanelLayout LayOutPanel(const PanelContent& c, UINT dpi, const PanelMeasure& measure) {
    Builder b(dpi, measure);
    PanelLayout l;
    l.dpi = dpi;
    l.width = b.s(kWidth);
    // Whole pixels only, rounded down: with a default of 96 DPI, 144 still gives 1 and 192 gives
    // 2. The minimum keeps lines visible at a lower DPI.
    l.line = std::max(1, static_cast<int>(dpi / win::kDefaultDpi));
    l.pictureTop = b.s(100);
    l.pictureBottom = b.s(12);
    LayOutTop(c, b, l);

    int y = l.dividers.back() + l.line + b.s(6);
    // Without a forecast the state line stands in for the cards, and any advice, reading of now or
    // warning in the content is passed over. The almanac and the days' row do not depend on it.
    if (c.forecast) {
        y = LayOutCards(c, b, l, y) + b.s(6);
        if (!c.advice.empty()) {
            y = LayOutLine(b, l, PanelRow::kAdvice, l.advice, c.advice, PanelFont::kText, y);
            TipWhenCut(l, l.advice, c.advice);
        }
    } else {
        y = LayOutLine(b, l, PanelRow::kState, l.state, c.state, PanelFont::kText, y);
        TipWhenCut(l, l.state, c.state);
    }
    if (!c.good.empty() || !c.bad.empty()) y = LayOutAlmanac(c, b, l, y);
    if (!c.dayNote.empty() || !c.countdown.empty()) y = LayOutDays(c, b, l, y);
    if (c.forecast && !c.now.empty()) {
        y = LayOutLine(b, l, PanelRow::kNow, l.now, c.now, PanelFont::kSmall, y);
        TipWhenCut(l, l.now, c.now);
    }
    if (c.forecast && !c.warning.empty()) y = LayOutWarning(c, b, l, y);
    l.height = LayOutFooter(c, b, l, y);
    return l;
}

}  // namespace panel
