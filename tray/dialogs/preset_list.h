// The settings dialog's list of clock presets, drawn by the dialog: each
// preset by what it shows now ("2027-01-04 10:30 / 十一月廿七 周一"), and in
// the open list its code beside it, in a column of its own; the open list
// stays on its monitor. The texts follow the clock: the dialog calls Refresh
// each second while it is shown.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace dialogs {

class PresetList {
public:
    // The combo box (owner-drawn, with strings), filled with every preset.
    void Attach(HWND combo);
    // The item heights of `like`, a combo box of the dialog with its font, and
    // the columns measured in `font`.
    void Layout(HWND like, HFONT font);
    // What the presets show now; the list redrawn when that changed.
    void Refresh();
    // The strings the list holds (what a screen reader reads) made what the
    // presets show, while the list is closed.
    void SyncStrings();
    // WM_DRAWITEM of the combo box.
    void Draw(const DRAWITEMSTRUCT& item) const;

    HWND hwnd() const { return combo_; }
    int Selected() const;
    void Select(int index);
    // The chosen preset's format text; the first preset's when none is chosen.
    std::wstring SelectedFormat() const;
    // What each preset shows now, in list order.
    const std::vector<std::wstring>& Texts() const { return texts_; }

private:
    void Measure();

    HWND combo_ = nullptr;
    HFONT font_ = nullptr;  // the dialog's, which outlives the list's use of it
    std::vector<std::wstring> texts_;
    int codeLeft_ = 0;  // where the codes' column starts, from the item's left
};

}  // namespace dialogs
