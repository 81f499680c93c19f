// The dialogs at the DPI they come up at and after a change of it, in this
// process: every control inside the dialog, every text inside its control,
// the regular font at the DPI's size; the settings' preset list by what each
// preset shows now, with its code beside it in the open list. Run at 96 DPI
// with the other tests and again in a prefix at 144 (150 %); the pictures
// are saved as PNG. Then the dialogs' title bars, which follow the app theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/xml_config.h"
#include "core/anniversary.h"
#include "core/clock_presets.h"
#include "dialogs/about_dialog.h"
#include "dialogs/anniversary_dialog.h"
#include "dialogs/format_key.h"
#include "dialogs/settings_dialog.h"
#include "res/resource_ids.h"
#include "support/bmp.h"
#include "support/import_patch.h"
#include "support/pump.h"
#include "support/test_files.h"
#include "support/theme_value.h"
#include "win/dpi.h"
#include "win/gdiplus_handles.h"

namespace {

using testing_win::PumpFor;
using testing_win::PumpUntil;

void SaveImagePng(const testing_win::Image& shot, const std::wstring& name) {
    std::vector<unsigned> argb;
    for (std::uint32_t p : shot.pixels) argb.push_back(0xFF000000u | p);
    if (!shot.empty())
        testing_win::WritePng(testing_win::OutputPath(name + L".png"), shot.width, shot.height, argb.data());
}

// The client area as a PNG for a look.
void SavePng(HWND hwnd, const std::wstring& name) {
    SaveImagePng(testing_win::CaptureClient(hwnd, testing_win::OutputPath(name + L".bmp")), name);
}

int TextWidth(HWND control, const std::wstring& text) {
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

std::vector<std::wstring> ListEntries(HWND combo) {
    std::vector<std::wstring> entries;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

// The local time the code under test reads, while the patch of its import lives.
SYSTEMTIME g_now{};
void WINAPI FixedLocalTime(LPSYSTEMTIME time) { *time = g_now; }

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

RECT ChildRect(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The font's pixel height (the cell height less the internal leading).
int FontPixels(HWND control) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return 0;
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

// Every visible control within the client area, and every one-line text
// (buttons, check boxes, labels) within its control, measured in its font.
void ExpectNothingCut(HWND dialog, UINT dpi, const char* what) {
    RECT client{};
    GetClientRect(dialog, &client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const RECT r = ChildRect(dialog, child);
        const int id = GetDlgCtrlID(child);
        EXPECT_GE(r.left, 0) << what << " control " << id;
        EXPECT_GE(r.top, 0) << what << " control " << id;
        EXPECT_LE(r.right, client.right) << what << " control " << id;
        EXPECT_LE(r.bottom, client.bottom) << what << " control " << id;
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        const std::wstring cls = ClassOf(child);
        if (!text[0] || (cls != L"Button" && cls != L"Static")) continue;
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        const LONG_PTR kind = style & BS_TYPEMASK;
        if (cls == L"Button" && kind == BS_GROUPBOX) continue;                    // its caption sits on the frame
        if (cls == L"Static" && (style & SS_TYPEMASK) == SS_OWNERDRAW) continue;  // measured by its drawing
        const HDC dc = GetDC(child);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        const HGDIOBJ old = SelectObject(dc, font);
        // A text of several lines (a static's) by its widest line and all its lines.
        RECT lines{0, 0, 0, 0};
        DrawTextW(dc, text, -1, &lines, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        const SIZE size{lines.right - lines.left, lines.bottom - lines.top};
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        const bool box = cls == L"Button" && kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON;
        const int room = (r.right - r.left) - (box ? win::Scale(16, dpi) : 0);
        EXPECT_LE(size.cx, room) << what << " control " << id << ": its text is cut";
        EXPECT_LE(size.cy, r.bottom - r.top + 1) << what << " control " << id << ": its text is cut";
    }
}

// The format key: each cell within its column (the last of a row within the
// rest of the row), every row's line within the control.
void ExpectKeyWhole(HWND dialog, const char* what) {
    const HWND key = GetDlgItem(dialog, IDC_FORMAT_KEY);
    RECT box{};
    GetClientRect(key, &box);
    const auto rows = dialogs::FormatKeyCells();
    ASSERT_EQ(rows.size(), 6u);
    const HDC dc = GetDC(key);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(key, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_GE(box.bottom / static_cast<LONG>(rows.size()), metrics.tmHeight) << what << ": the key's rows overlap";
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            SIZE size{};
            GetTextExtentPoint32W(dc, row[c].c_str(), static_cast<int>(row[c].size()), &size);
            const RECT cell = dialogs::FormatKeyCellBox(box, c, row.size());
            EXPECT_LE(size.cx, cell.right - cell.left) << what << ": the key's cell is cut";
        }
    SelectObject(dc, old);
    ReleaseDC(key, dc);
}

class DialogsAtTheDpi : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
        gdiplus_.reset(token);
        owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(about_.CreateHidden(owner_));
        ASSERT_TRUE(settings_.CreateHidden(owner_, nullptr));
        // As the program shows it by default: the first preset.
        SendMessageW(GetDlgItem(settings_.hwnd(), IDC_PRESET_MODE), BM_CLICK, 0, 0);
        SendDlgItemMessageW(settings_.hwnd(), IDC_PRESET_LIST, CB_SETCURSEL, 0, 0);
        SendMessageW(settings_.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_PRESET_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(settings_.hwnd(), IDC_PRESET_LIST)));
        ASSERT_TRUE(days_.CreateHidden(owner_, nullptr));
        // The days dialog with an entry in its form, its kind among the fields.
        days_.ShowWith(
            {{L"外婆八十大寿", {core::DateKind::kLunar, 3, 9, false}, 1947, 3, core::AnniversaryKind::kBirthday}});
        ShowWindow(days_.hwnd(), SW_HIDE);
    }
    void TearDown() override { DestroyWindow(owner_); }

    struct Shown {
        const char* name;
        HWND hwnd;
    };
    std::vector<Shown> Both() {
        return {{"about", about_.hwnd()}, {"settings", settings_.hwnd()}, {"days", days_.hwnd()}};
    }
    static std::wstring Wide(const char* name) {
        return std::wstring(name, name + std::char_traits<char>::length(name));
    }

    win::gdip::Session gdiplus_;
    HWND owner_ = nullptr;
    dialogs::CAboutDlg about_;
    dialogs::CDateTimeSetDlg settings_;
    dialogs::CAnniversaryDlg days_;
};

TEST_F(DialogsAtTheDpi, ComeUpAtTheScreensDpiWithNothingCut) {
    const UINT dpi = win::SystemDpi();
    for (const Shown& d : Both()) {
        EXPECT_EQ(win::WindowDpi(d.hwnd), dpi) << d.name;
        ShowWindow(d.hwnd, SW_SHOWNOACTIVATE);
        PumpFor(150);
        ExpectNothingCut(d.hwnd, dpi, d.name);
        if (d.hwnd == settings_.hwnd()) ExpectKeyWhole(d.hwnd, d.name);
        // The regular font is the system's message font for this DPI: 12 px at 96.
        EXPECT_NEAR(FontPixels(GetDlgItem(d.hwnd, IDOK)), win::Scale(12, dpi), 1.0) << d.name;
        SavePng(d.hwnd, L"dialog-" + Wide(d.name) + L"-" + std::to_wstring(dpi));
        ShowWindow(d.hwnd, SW_HIDE);
    }
}

// WM_DPICHANGED as the system sends it when a dialog moves to a monitor of
// another DPI: the dialog takes the suggested rectangle, every control grows
// with the DPI, the font is made again for it.
TEST_F(DialogsAtTheDpi, FollowAChangeOfDpi) {
    const UINT from = win::SystemDpi(), to = from * 3 / 2;
    for (const Shown& d : Both()) {
        ShowWindow(d.hwnd, SW_SHOWNOACTIVATE);
        PumpFor(100);
        const HWND ok = GetDlgItem(d.hwnd, IDOK);
        const RECT okBefore = ChildRect(d.hwnd, ok);
        const int fontBefore = FontPixels(ok);
        RECT window{};
        GetWindowRect(d.hwnd, &window);
        RECT suggested{window.left, window.top, window.left + MulDiv(window.right - window.left, 3, 2),
                       window.top + MulDiv(window.bottom - window.top, 3, 2)};
        SendMessageW(d.hwnd, win::kMsgDpiChanged, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        PumpFor(150);
        RECT now{};
        GetWindowRect(d.hwnd, &now);
        EXPECT_EQ(now.right - now.left, suggested.right - suggested.left) << d.name;
        EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top) << d.name;
        const RECT okAfter = ChildRect(d.hwnd, ok);
        EXPECT_NEAR(okAfter.left, okBefore.left * 1.5, 1.0) << d.name;
        EXPECT_NEAR(okAfter.top, okBefore.top * 1.5, 1.0) << d.name;
        EXPECT_NEAR(okAfter.right - okAfter.left, (okBefore.right - okBefore.left) * 1.5, 1.0) << d.name;
        EXPECT_NEAR(FontPixels(ok), fontBefore * 1.5, 1.0) << d.name << ": the font for the new DPI";
        ExpectNothingCut(d.hwnd, to, d.name);
        if (d.hwnd == settings_.hwnd()) ExpectKeyWhole(d.hwnd, d.name);
        SavePng(d.hwnd, L"dialog-" + Wide(d.name) + L"-" + std::to_wstring(from) + L"-to-" + std::to_wstring(to));
        // The same message again changes nothing.
        SendMessageW(d.hwnd, win::kMsgDpiChanged, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(ChildRect(d.hwnd, ok).left, okAfter.left) << d.name;
        ShowWindow(d.hwnd, SW_HIDE);
    }
}

}  // namespace

namespace {

// The preset list at a fixed moment (Monday 2027-01-04, 15:30:07, before
// 春节): each preset as the core renders it then, the texts moving on with
// the clock, and the open list wide enough for each text and its code.
TEST_F(DialogsAtTheDpi, ThePresetListShowsWhatEachPresetShowsNowAndItsCode) {
    g_now = SYSTEMTIME{2027, 1, 1, 4, 15, 30, 7, 0};
    const testing_win::ImportPatch clock("kernel32.dll", "GetLocalTime", reinterpret_cast<void*>(&FixedLocalTime));
    ASSERT_TRUE(clock.installed()) << "the import table has no GetLocalTime";
    const UINT dpi = win::SystemDpi();
    const HWND dialog = settings_.hwnd();
    const HWND list = GetDlgItem(dialog, IDC_PRESET_LIST);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    PumpFor(150);
    std::vector<std::wstring> entries = ListEntries(list);
    ASSERT_EQ(entries.size(), core::kClockPresets.size());
    EXPECT_EQ(entries[0], L"2027-01-04 15:30 / 十一月廿七 周一");
    EXPECT_EQ(entries[4], L"01-04 十一月廿七 周一 15:30");
    EXPECT_EQ(entries[12], L"2027/01/04 十一月廿七 周一 / 下午 03:30:07");
    const core::FixedTimeSource at(core::LocalTime{2027, 1, 4, 15, 30, 7});
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], core::FormatShownText(core::kClockPresets[i], at)) << "preset " << i;

    // A minute and a second on, within the second the dialog waits.
    g_now.wMinute = 31;
    g_now.wSecond = 8;
    EXPECT_TRUE(PumpUntil([&] { return ListEntries(list)[0] == L"2027-01-04 15:31 / 十一月廿七 周一"; }, 3000));
    EXPECT_EQ(ListEntries(list)[8], L"27/01/04 03:31:08 / 马年 十一月廿七 周一");

    // The open list: the texts' column, then the codes'.
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    PumpFor(300);
    COMBOBOXINFO info{sizeof(info)};
    ASSERT_TRUE(GetComboBoxInfo(list, &info) && info.hwndList);
    RECT open{};
    GetWindowRect(info.hwndList, &open);
    int texts = 0, codes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        texts = std::max(texts, TextWidth(list, ListEntries(list)[i]));
        codes = std::max(codes, TextWidth(list, core::kClockPresets[i]));
    }
    EXPECT_GE(open.right - open.left, texts + codes + win::Scale(24, dpi)) << "each text and its code whole";
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(open.right, work.right) << "on the screen";
    EXPECT_GE(open.left, work.left) << "on the screen";
    RECT both{};
    GetWindowRect(dialog, &both);
    UnionRect(&both, &both, &open);
    SaveImagePng(testing_win::CaptureScreen(both, testing_win::OutputPath(L"settings-presets.bmp")),
                 L"settings-presets-" + std::to_wstring(dpi));
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    PumpFor(100);
    EXPECT_EQ(ListEntries(list)[8],
              core::FormatShownText(core::kClockPresets[8], core::FixedTimeSource({2027, 1, 4, 15, 31, 8})));
    ShowWindow(dialog, SW_HIDE);
}

// What the dialogs ask of the window manager for their title bars.
struct TitleBarCall {
    HWND window;
    DWORD attribute;
    BOOL value;
    bool operator==(const TitleBarCall& o) const {
        return window == o.window && attribute == o.attribute && value == o.value;
    }
};
std::vector<TitleBarCall> g_titleBarCalls;
bool g_before20H1 = false;  // the attribute of 20H1 on refused, as older builds do

HRESULT WINAPI RecordWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    if (attribute != 19 && attribute != 20) return S_OK;
    g_titleBarCalls.push_back(
        {window, attribute, value && size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : BOOL{-1}});
    return attribute == 20 && g_before20H1 ? E_INVALIDARG : S_OK;
}

std::vector<TitleBarCall> CallsFor(HWND window) {
    std::vector<TitleBarCall> calls;
    for (const TitleBarCall& c : g_titleBarCalls)
        if (c.window == window) calls.push_back(c);
    return calls;
}

// Dark while "AppsUseLightTheme" is 0: the attribute of Windows 10 20H1 on,
// that of the builds before where it is refused; light again after a change
// of the theme, and nothing asked when a change leaves the theme as it was.
TEST(DialogTitleBar, IsDarkWhileTheAppThemeIsAndFollowsAChange) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const win::gdip::Session gdiplus(token);
    testing_win::ThemeValue apps(L"AppsUseLightTheme");
    apps.Set(0);
    const testing_win::ImportPatch patch("dwmapi.dll", "DwmSetWindowAttribute",
                                         reinterpret_cast<void*>(&RecordWindowAttribute));
    ASSERT_TRUE(patch.installed()) << "the import table has no DwmSetWindowAttribute";
    g_titleBarCalls.clear();
    const HWND owner =
        CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        dialogs::CAboutDlg about;
        dialogs::CDateTimeSetDlg settings;
        dialogs::CAnniversaryDlg days;
        ASSERT_TRUE(about.CreateHidden(owner));
        ASSERT_TRUE(settings.CreateHidden(owner, nullptr));
        ASSERT_TRUE(days.CreateHidden(owner, nullptr));
        const HWND all[] = {about.hwnd(), settings.hwnd(), days.hwnd()};
        for (const HWND w : all) EXPECT_EQ(CallsFor(w), (std::vector<TitleBarCall>{{w, 20, TRUE}}));

        g_before20H1 = true;
        dialogs::CAboutDlg older;
        ASSERT_TRUE(older.CreateHidden(owner));
        g_before20H1 = false;
        EXPECT_EQ(CallsFor(older.hwnd()),
                  (std::vector<TitleBarCall>{{older.hwnd(), 20, TRUE}, {older.hwnd(), 19, TRUE}}));

        apps.Set(1);
        const auto themeChanged = [&] {
            g_titleBarCalls.clear();
            for (const HWND w : all)
                SendMessageW(w, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
        };
        themeChanged();
        for (const HWND w : all) EXPECT_EQ(CallsFor(w), (std::vector<TitleBarCall>{{w, 20, FALSE}})) << "light again";
        themeChanged();
        EXPECT_TRUE(g_titleBarCalls.empty()) << "the theme as it was";

        apps.Remove();
        g_titleBarCalls.clear();
        dialogs::CAboutDlg withoutValue;
        ASSERT_TRUE(withoutValue.CreateHidden(owner));
        EXPECT_EQ(CallsFor(withoutValue.hwnd()), (std::vector<TitleBarCall>{{withoutValue.hwnd(), 20, FALSE}}))
            << "no value: light, as before Windows 10 1809";
    }
    DestroyWindow(owner);
}

}  // namespace
