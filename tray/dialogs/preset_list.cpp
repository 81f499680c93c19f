/*
 * Runs an owner-drawn combo box that shows what each clock preset looks like now, with the
 * preset's code in a second column of the open list. Attach fills it, Layout gives it its font and
 * heights, and Measure works out the column Draw uses. Refresh compares the current texts with
 * `texts_` and redraws on a change. One index serves the combo's entries, `texts_` and
 * core::kClockPresets alike, so their order must stay the same.
 */
#include "dialogs/preset_list.h"

#include <commctrl.h>

#include <algorithm>

#include "core/clock_presets.h"
#include "win/handles.h"

namespace dialogs {
namespace {

std::wstring ItemText(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// `share` of the way from system colour `from` to `to`.
COLORREF Between(int from, int to, int share) {
    const COLORREF a = GetSysColor(from), b = GetSysColor(to);
    // Worked in int, so a falling channel gives a negative step rather than wrapping. From 0 to
    // 255 at a share of 30: 0 + 255 * 30 / 100 = 76.
    const auto mix = [share](int x, int y) { return x + (y - x) * share / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void DrawIn(HDC dc, RECT box, const std::wstring& text) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The open list, as wide as its texts and codes, stays on its monitor: where
// it would run past the work area's right edge it opens further left.
LRESULT CALLBACK KeepOnScreen(HWND list, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) noexcept {
    // This message arrives before the move takes effect, so changing the WINDOWPOS changes where
    // the list opens.
    if (msg == WM_WINDOWPOSCHANGING) {
        auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
        if (place && !(place->flags & SWP_NOMOVE)) {
            RECT now{};
            GetWindowRect(list, &now);
            // `cx` carries no meaning when the size isn't changing; the present width counts then.
            const int width = (place->flags & SWP_NOSIZE) ? now.right - now.left : place->cx;
            MONITORINFO info{sizeof(info)};
            if (GetMonitorInfoW(MonitorFromPoint({place->x, place->y}, MONITOR_DEFAULTTONEAREST), &info) &&
                place->x + width > info.rcWork.right)
                place->x = std::max<int>(info.rcWork.left, info.rcWork.right - width);
        }
    } else if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets, so the subclass has to come off here;
        // the message itself is still passed on below.
        RemoveWindowSubclass(list, &KeepOnScreen, id);
    }
    return DefSubclassProc(list, msg, wParam, lParam);
}

// What each preset shows now, in list order.
std::vector<std::wstring> ShownNow() {
    std::vector<std::wstring> texts;
    texts.reserve(core::kClockPresets.size());
    for (const wchar_t* preset : core::kClockPresets) texts.push_back(core::FormatShownText(preset));
    return texts;
}

}  // namespace

void PresetList::Attach(HWND combo) {
    combo_ = combo;
    COMBOBOXINFO info{sizeof(info)};
    // The open list is a window of its own, apart from the combo, so it is the one to subclass.
    if (GetComboBoxInfo(combo_, &info) && info.hwndList) SetWindowSubclass(info.hwndList, &KeepOnScreen, 1, 0);
    texts_ = ShownNow();
    for (const std::wstring& text : texts_)
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PresetList::Layout(HWND like, HFONT font) {
    // Kept for Measure, which Refresh also calls later. When the dialog's font is made again,
    // Layout has to run again with the new one.
    font_ = font;
    // As high as the dialog's other lists, at the font and DPI they have now.
    for (const WPARAM part : {static_cast<WPARAM>(-1), WPARAM{0}}) {
        // Part -1 is the closed field and part 0 the entries of the list; an owner-drawn combo
        // doesn't take these heights from its font.
        const LRESULT height = SendMessageW(like, CB_GETITEMHEIGHT, part, 0);
        if (height > 0) SendMessageW(combo_, CB_SETITEMHEIGHT, part, height);
    }
    Measure();
}

// The codes' column right of the longest text; the open list as wide as both.
void PresetList::Measure() {
    const win::WindowDc dc(combo_);
    if (!dc) return;
    // A window's DC starts with the system font, so measuring without this would give widths that
    // don't match what is drawn.
    win::SelectGuard select(dc.get(), font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    int text = 0, code = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        text = std::max(text, TextWidth(dc.get(), texts_[i]));
        code = std::max(code, TextWidth(dc.get(), core::kClockPresets[i]));
    }
    const int pad = metrics.tmAveCharWidth;
    // With an average character of 6 and a longest text of 100, the codes start at 6 + 100 + 18 =
    // 124. Draw uses the same left margin of one character.
    codeLeft_ = pad + text + 3 * metrics.tmAveCharWidth;
    const int width = codeLeft_ + code + pad + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE);
    SendMessageW(combo_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void PresetList::Refresh() {
    std::vector<std::wstring> now = ShownNow();
    // Nothing is measured or repainted while the texts are the same, so frequent calls cost little
    // and don't flicker.
    if (now == texts_) return;
    texts_ = std::move(now);
    Measure();
    if (SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0)) {
        // The open list draws the new texts; its strings follow once it closes.
        COMBOBOXINFO info{sizeof(info)};
        if (GetComboBoxInfo(combo_, &info) && info.hwndList) InvalidateRect(info.hwndList, nullptr, FALSE);
    } else {
        SyncStrings();
    }
    InvalidateRect(combo_, nullptr, FALSE);
}

// Compares with the strings the combo itself holds, not with an earlier `texts_`, so it can run
// well after the texts changed.
void PresetList::SyncStrings() {
    const int selected = Selected();
    for (int i = 0; i < static_cast<int>(texts_.size()); ++i) {
        const std::wstring& text = texts_[static_cast<std::size_t>(i)];
        if (ItemText(combo_, i) == text) continue;
        // Combo strings can't be edited in place. Deleting and inserting at the same index keeps
        // the order, but deleting the selected entry clears the selection, which is put back at
        // the end.
        SendMessageW(combo_, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
        SendMessageW(combo_, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (Selected() != selected) Select(selected);
}

void PresetList::Draw(const DRAWITEMSTRUCT& item) const {
    const HDC dc = item.hDC;
    const bool chosen = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool inField = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    // A disabled entry doesn't take the highlight; the closed field turns button-face when
    // disabled, while list entries keep the window colour.
    const int background = chosen && !disabled ? COLOR_HIGHLIGHT : disabled && inField ? COLOR_BTNFACE : COLOR_WINDOW;
    FillRect(dc, &item.rcItem, GetSysColorBrush(background));
    // An empty field is drawn with itemID -1, which as an unsigned number is beyond any size, so
    // it gets only its background and focus mark.
    if (item.itemID < texts_.size()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        RECT box = item.rcItem;
        box.left += metrics.tmAveCharWidth;
        if (inField) {
            DrawIn(dc, box, texts_[item.itemID]);
        } else {
            // The text ends where the codes begin, so a long one is cut with an ellipsis instead
            // of running under the code.
            box.right = std::min(box.right, item.rcItem.left + codeLeft_);
            DrawIn(dc, box, texts_[item.itemID]);
            // The code in the list only, a shade lighter unless chosen: 30 % of
            // the way to the background, 8.4:1 for black on white.
            if (!chosen) SetTextColor(dc, Between(COLOR_WINDOWTEXT, COLOR_WINDOW, 30));
            box.left = item.rcItem.left + codeLeft_;
            box.right = item.rcItem.right;
            DrawIn(dc, box, core::kClockPresets[item.itemID]);
        }
    }
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &item.rcItem);
}

int PresetList::Selected() const { return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0)); }

void PresetList::Select(int index) { SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

std::wstring PresetList::SelectedFormat() const {
    const int index = Selected();
    // No selection is -1 and must be ruled out before the cast to an unsigned type; the first
    // preset then stands in, so the caller gets a usable format.
    return core::kClockPresets[index >= 0 && static_cast<std::size_t>(index) < core::kClockPresets.size()
                                   ? static_cast<std::size_t>(index)
                                   : 0];
}

}  // namespace dialogs
