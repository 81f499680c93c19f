// The popup panel in this process: a real CFlowWindow with the program's
// resources, drawn by its own timer and paint handlers. What it hands to
// UpdateLayeredWindow (and to ShellExecuteW) is recorded on the way to the
// real function, so the tests read the very pixels the window shows.
#include <gtest/gtest.h>

#include "protocol/product_names.h"
#include "weather/fetched_forecast.h"

#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/tray_messages.h"
#include "config/forecast_store.h"
#include "core/almanac.h"
#include "core/local_time.h"
#include "online/location.h"
#include "panel/flow_window.h"
#include "panel/panel_text.h"
#include "panel/web_weather.h"
#include "res/resource_ids.h"
#include "support/bmp.h"
#include "support/import_patch.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/theme_value.h"
#include "support/tray_stub.h"
#include "tests/weather/weather_fixture.h"
#include "tools/clocktext/utf8.h"
#include "weather/forecast.h"
#include "weather/open_meteo_forecast.h"
#include "weather/record_dates.h"
#include "weather/weather_lines.h"
#include "win/dpi.h"
#include "win/gdiplus_handles.h"
#include "win/handles.h"

namespace {

using namespace testing_win;

// Fills the test's icon files. The panel itself draws no such colour in these tests, so finding a
// magenta pixel means that an icon file was opened and drawn.
constexpr unsigned kMagenta = 0xFFFF00FF;
// The panel's width at 96 DPI. The DPI test scales it before comparing; the other tests compare
// frames with it unscaled, so their numbers hold at 96 DPI.
constexpr int kW = 338;

// Names folders and pictures after the running test. It must be called while a test runs, since
// current_test_info() is null outside one.
std::wstring TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // A slash occurs in the names of parameterised tests and would act as a folder separator in a
    // path.
    for (char& c : name)
        if (c == '/') c = '_';
    // Widens byte by byte, which is right for ASCII names such as the C++ identifiers used here.
    return std::wstring(name.begin(), name.end());
}

std::string Utf8(const std::wstring& text) { return clocktext::ToUtf8(text); }

// Holds up to 2047 characters and a terminator; a longer window text comes back cut. The buffer
// starts out empty, so a window without text gives an empty string.
std::wstring WindowText(HWND window) {
    wchar_t text[2048] = L"";
    GetWindowTextW(window, text, 2048);
    return text;
}

// --- what the panel hands to the system ------------------------------------------

// One UpdateLayeredWindow call: its arguments and the source pixels
// (premultiplied 0xAARRGGBB, top row first).
struct Frame {
    HWND window = nullptr;
    // Whether a destination DC was passed. The structures below stay zeroed where the caller
    // passed a null pointer.
    bool withWindowDc = false;
    POINT at{};
    SIZE size{};
    POINT from{};
    BLENDFUNCTION blend{};
    DWORD flags = 0;
    // Stays empty, as does rgb, when the call had no source DC or no positive size, so a test has
    // to know it is filled before it indexes it.
    std::vector<unsigned> argb;
    Image rgb;  // the same without alpha, for the pixel finders

    // Rows lie end to end without padding: with a width of 338, the pixel at (5, 2) is element 2 *
    // 338 + 5 = 681. Nothing is range-checked, so x and y must lie inside the frame.
    int Alpha(int x, int y) const { return static_cast<int>(argb[static_cast<std::size_t>(y) * size.cx + x] >> 24); }
};

// Overwritten by each recorded call. A test that needs two drawings keeps a copy of the first.
Frame g_lastFrame;
// Runs on through the whole program and is not reset between tests, so tests note it first and
// compare the difference.
int g_frameCount = 0;
std::vector<std::wstring> g_opened;  // ShellExecuteW's files
// Created in main before the tests run. RecordLayered calls the real function through
// g_layeredPatch, so that object must live as long as its patch is in place.
std::unique_ptr<ImportPatch> g_layeredPatch, g_shellPatch;

using UpdateLayeredFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

// Copies the arguments and pixels before the real call, then passes everything on unchanged and
// returns the real result, so the window behaves as it would without the recording.
BOOL WINAPI RecordLayered(HWND hwnd, HDC dst, POINT* at, SIZE* size, HDC src, POINT* from, COLORREF key,
                          BLENDFUNCTION* blend, DWORD flags) {
    Frame f;
    f.window = hwnd;
    f.withWindowDc = dst != nullptr;
    if (at) f.at = *at;
    if (size) f.size = *size;
    if (from) f.from = *from;
    if (blend) f.blend = *blend;
    f.flags = flags;
    // A call without a source or with an empty size is still counted as a frame, but carries no
    // pixels.
    if (src && size && size->cx > 0 && size->cy > 0) {
        BITMAPINFO info = win::TopDownBitmapInfo(size->cx, size->cy);
        // One 32-bit value per pixel, so the rows need no alignment padding and the buffer is
        // exactly width times height.
        f.argb.resize(static_cast<std::size_t>(size->cx) * size->cy);
        const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(src, OBJ_BITMAP));
        GetDIBits(src, bitmap, 0, static_cast<UINT>(size->cy), f.argb.data(), &info, DIB_RGB_COLORS);
        // The colours as they look over a white desktop.
        f.rgb.width = size->cx;
        f.rgb.height = size->cy;
        for (unsigned p : f.argb) {
            // The channels are premultiplied, so laying one over white adds just the uncovered
            // share of 255. With alpha 128 and a channel of 64, clear is 127 and the result 191. A
            // fully clear pixel comes out white, which is why the card's corners are tested
            // through Alpha and not by colour. The min keeps a channel above its alpha from
            // spilling into its neighbour.
            const unsigned clear = 255 - (p >> 24);
            auto over = [&](int shift) { return std::min(255u, ((p >> shift) & 0xFF) + clear) << shift; };
            f.rgb.pixels.push_back(over(16) | over(8) | over(0));
        }
    }
    g_lastFrame = std::move(f);
    ++g_frameCount;
    return g_layeredPatch->original<UpdateLayeredFn>()(hwnd, dst, at, size, src, from, key, blend, flags);
}

// ShellExecuteW reports success with a value above 32, so 42 lets the caller go on as if the page
// had opened. Unlike RecordLayered, it does not call the real function. A null file is recorded as
// an empty string, so the call still counts.
HINSTANCE WINAPI RecordShellExecute(HWND, const wchar_t*, const wchar_t* file, const wchar_t*, const wchar_t*, INT) {
    g_opened.push_back(file ? file : L"");
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));  // "done", and nothing starts
}

// --- pixels ---------------------------------------------------------------------

bool IsDark(std::uint32_t p) { return Red(p) < 110 && Green(p) < 110 && Blue(p) < 110; }
// The limits leave room for the blended edges of smoothed text. Blue has to be above 180 here and
// below 180 for the band, so no pixel can count as both.
bool IsLinkBlue(std::uint32_t p) { return Blue(p) > 180 && Red(p) < 120 && Green(p) < 170; }
bool IsBandBlue(std::uint32_t p) { return Blue(p) > Red(p) + 50 && Red(p) < 70 && Blue(p) < 180; }

// Compares alpha as well as colour. The right and bottom bounds are exclusive, and the caller must
// keep the region inside both frames: widths are compared, heights are not.
bool SameRegion(const Frame& a, const Frame& b, int x0, int y0, int x1, int y1) {
    // With different widths the same coordinates would index different places in the two rows.
    if (a.size.cx != b.size.cx) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (a.argb[static_cast<std::size_t>(y) * a.size.cx + x] !=
                b.argb[static_cast<std::size_t>(y) * b.size.cx + x])
                return false;
    return true;
}
bool SameRegion(const Frame& a, const Frame& b, const RECT& r) {
    return SameRegion(a, b, r.left, r.top, r.right, r.bottom);
}

// The pixels in `r` that match `pred`.
template <typename Pred>
Extent In(const Frame& f, Pred pred, const RECT& r) {
    // Searches the copy laid over white, so clear pixels count as white. The RECT's right and
    // bottom are exclusive, while the Extent returned names the last matching pixel; hence the "-
    // 1" and "+ 1" where tests compare the two.
    return Find(f.rgb, pred, r.left, r.top, r.right, r.bottom);
}

// Halves round towards zero: left 10, top 20, right 50 and bottom 41 give (30, 30). In a non-empty
// rectangle with positive coordinates the point lies inside.
POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A frame without pixels writes no file, so a missing picture can mean an empty drawing.
void Save(const Frame& f, const std::wstring& name) {
    if (!f.argb.empty()) WritePng(OutputPath(name + L".png"), f.size.cx, f.size.cy, f.argb.data());
}

// The three image names cover three cases: "7" has a file in the fixture's folder, "8" has none,
// and the third would lead back to that same 7.png if it were joined to the folder unchecked.
weather::ForecastState SampleForecast() {
    weather::ForecastState f;
    // The order is temperature, weather, image name, wind.
    f.days[0] = {L"20℃~12℃", L"晴", L"7", L"北风3-4级转微风"};
    f.days[1] = {L"18℃~10℃", L"多云转小雨", L"8", L"东南风小于3级"};
    f.days[2] = {L"15℃~8℃", L"小雨", L"..\\resources\\7", L"微风"};
    f.reminder = L"天气较好，适宜户外活动。";
    return f;
}

// Province and city are the same on purpose: the location line joins the fields as they are,
// giving 北京 twice. The region has its own entry in the city list of the click test, so that test
// can tell which of the two was looked up.
weather::LocationInfo SampleLocation() {
    weather::LocationInfo where;
    where.province = L"北京";
    where.city = L"北京";
    where.region = L"海淀";
    where.firstField = L"中国";
    return where;
}

// The tooltip window the panel made: a "tooltips_class32" it owns.
HWND TooltipOf(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    // Looks through the top-level windows of the calling thread, so it finds the tooltip because
    // the panel is created on the test's own thread. The result stays null when no window matches.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t cls[64] = {};
            GetClassNameW(hwnd, cls, 64);
            // The owner is checked too, since other tooltip windows may exist on this thread.
            if (std::wstring(cls) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == s->owner) {
                s->found = hwnd;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Gives each test a fresh folder, a stub in place of the main window, and a new hidden panel. The
// program's global state (folders, main window, location) outlives a test, so SetUp sets what the
// tests depend on again instead of relying on a clean-up. Tests change state through the panel or
// these globals, call Draw, then read the returned Frame against Layout.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        // Without both patches no frame would arrive and clicks would start real programs, so the
        // test stops here.
        ASSERT_TRUE(g_layeredPatch->installed() && g_shellPatch->installed())
            << "the import table has no entries to record";
        folder_ = FreshFolder(L"panel-" + TestName());
        CreateDirectoryW((folder_ + L"\\resources").c_str(), nullptr);
        // 50 pixels is the side of the icon square at 96 DPI, so the picture fills it without
        // scaling.
        ASSERT_TRUE(WriteSolidPng(folder_ + L"\\resources\\7.png", 50, kMagenta));
        app::App().programFolder = folder_ + L"\\";
        // The panel sends its requests to the main window; pointed at the stub, they can be
        // counted.
        app::App().mainWindow = tray_.hwnd();
        // The location is global and would otherwise be the previous test's.
        weather::SetLocation({});
        g_opened.clear();
        // Away from wherever the panel goes.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
        // Created after the folder, main window and location are set, so that it starts from this
        // test's values.
        panel_ = std::make_unique<panel::CFlowWindow>();
        ASSERT_TRUE(panel_->CreatePanel());
    }

    // Destroys the panel while the stub it reports to still exists.
    void TearDown() override { panel_.reset(); }

    // One tick of the panel's own timer, and what it drew.
    Frame Draw() {
        const int before = g_frameCount;
        // Sent rather than waited for, so the drawing is finished when the call returns. A hidden
        // panel draws on it too, though it gets no ticks of its own while hidden.
        SendMessageW(panel_->hwnd(), WM_TIMER, 1, 0);
        // Exactly one frame per tick: none would leave an old frame in g_lastFrame, and two would
        // mean drawing twice.
        EXPECT_EQ(g_frameCount, before + 1) << "the tick drew nothing";
        EXPECT_EQ(g_lastFrame.window, panel_->hwnd());
        // Returned as a copy, so a test can hold it beside a later drawing.
        return g_lastFrame;
    }

    // What the main window hands the panel after an update.
    void ShowForecast(const weather::ForecastState& f, weather::UpdateFailure failure = weather::UpdateFailure::kNone) {
        panel_->ShowForecast(f, failure);
    }

    // A place and a three-day forecast with the program's own weather icons.
    void ShowShippedIconsForecast() {
        // Replaces the fixture's folder with the one holding the real icons. SetUp sets it back
        // for the next test.
        app::App().programFolder = WinPath(RAVLO_PICTURES_DIR) + L"\\";
        weather::SetLocation(SampleLocation());
        weather::ForecastState f;
        f.days[0] = {L"18℃~8℃", L"多云转晴", L"1", L"北风3-4级转微风"};
        f.days[1] = {L"16℃~6℃", L"小雨", L"7", L"东北风3-4级"};
        f.days[2] = {L"12℃~3℃", L"雨夹雪", L"6", L"北风4-5级转3-4级"};
        f.reminder = L"天气凉，建议着厚外套加毛衣等春秋服装。";
        ShowForecast(f);
    }

    RECT WindowRect() const {
        RECT r{};
        GetWindowRect(panel_->hwnd(), &r);
        return r;
    }

    // The layout of the last drawing.
    const panel::PanelLayout& Layout() const { return panel_->layout(); }

    std::wstring folder_;
    // Declared before panel_, so that even without TearDown the panel would be destroyed first.
    TrayStub tray_;
    std::unique_ptr<panel::CFlowWindow> panel_;
};

// --- placement ------------------------------------------------------------------

TEST(PanelPlacement, GoesBesideTheTaskbarOnEachEdge) {
    struct Case {
        const char* edge;
        RECT taskbar;
        POINT expected;
    };
    // The popup lies against the bar's inner edge and at the right or bottom end of the screen.
    // For the 40-high bottom bar, x = 1920 - 338 = 1582 and y = 1040 - 350 = 690. At the halfway
    // limit, the bar from 500 to 540 ends at exactly 1080 / 2 and counts as bottom, so y = 500 -
    // 350 = 150.
    const Case cases[] = {
        {"bottom, 40 high", {0, 1040, 1920, 1080}, {1582, 690}},
        {"left, 62 wide", {0, 0, 62, 1080}, {62, 730}},
        {"top, 40 high", {0, 0, 1920, 40}, {1582, 40}},
        {"right, 62 wide", {1858, 0, 1920, 1080}, {1520, 730}},
        // The far edge exactly at half the screen counts as bottom or right.
        {"horizontal, bottom at half the height", {0, 500, 1920, 540}, {1582, 150}},
        {"bottom, 96 high: above the thicker bar", {0, 984, 1920, 1080}, {1582, 634}},
        {"vertical, right at half the width", {898, 0, 960, 1080}, {560, 730}},
    };
    for (const Case& c : cases) {
        const POINT p = panel::PopupPosition(&c.taskbar, 1920, 1080);
        EXPECT_EQ(p.x, c.expected.x) << c.edge;
        EXPECT_EQ(p.y, c.expected.y) << c.edge;
        // A gap from the taskbar and from the screen's edges: away from both.
        const int gap = 18;
        const POINT apart = panel::PopupPosition(&c.taskbar, 1920, 1080, {338, 350}, gap);
        const RECT placed{apart.x, apart.y, apart.x + 338, apart.y + 350};
        RECT overlap{}, nearBar = c.taskbar;
        // Grows the bar by 17 pixels on each side. For the 40-high bottom bar it then begins at
        // 1023, while a popup 18 pixels away ends at 1022, so the two do not meet.
        InflateRect(&nearBar, gap - 1, gap - 1);
        EXPECT_FALSE(IntersectRect(&overlap, &placed, &nearBar)) << c.edge << ": " << gap << " px from the taskbar";
        EXPECT_GE(placed.left, gap) << c.edge;
        EXPECT_GE(placed.top, gap) << c.edge;
        EXPECT_LE(placed.right, 1920 - gap) << c.edge;
        EXPECT_LE(placed.bottom, 1080 - gap) << c.edge;
        // The gap applies once on each axis: away from the bar on one, from the screen's edge on
        // the other. For the 40-high bottom bar, (1582, 690) becomes (1564, 672), a total of 36.
        EXPECT_EQ(std::abs(apart.x - p.x) + std::abs(apart.y - p.y), 2 * gap) << c.edge << ": moved by the gap only";
    }
    // No taskbar rectangle gives the screen's origin.
    const POINT none = panel::PopupPosition(nullptr, 1920, 1080);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST_F(Panel, PlacesItselfBesideTheRealTaskbarOnEachEdgeAndStaysOnTop) {
    panel_.reset();
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    for (const wchar_t* edge : {L"bottom", L"top", L"left", L"right"}) {
        // Declared before the panel in the same turn, so the panel is destroyed first and its
        // taskbar outlives it.
        StandinProcess standin(std::wstring(L"--edge ") + edge + L" --thickness 48");
        ASSERT_TRUE(standin.started()) << edge;
        RECT bar{};
        // The expected positions come from the bar's real rectangle, not from the thickness asked
        // for.
        GetWindowRect(standin.taskbar(), &bar);
        panel::CFlowWindow p;
        ASSERT_TRUE(p.CreatePanel());
        RECT r{};
        GetWindowRect(p.hwnd(), &r);
        EXPECT_EQ(r.right - r.left, kW) << edge;
        // Lays out the same content a second time to get the expected height, so the check does
        // not depend on how many lines the panel has.
        EXPECT_EQ(r.bottom - r.top, panel::PanelFrame::LayOut(p.Content(core::SystemClock().Now()), 96).height)
            << edge << ": as tall as its lines";
        // 12 px from the taskbar and from the screen's edges.
        const int gap = panel::CFlowWindow::kGap;
        const std::wstring e = edge;
        if (e == L"bottom") {
            EXPECT_EQ(r.bottom, bar.top - gap);
            EXPECT_EQ(r.right, sw - gap);
        } else if (e == L"top") {
            EXPECT_EQ(r.top, bar.bottom + gap);
            EXPECT_EQ(r.right, sw - gap);
        } else if (e == L"left") {
            EXPECT_EQ(r.left, bar.right + gap);
            EXPECT_EQ(r.bottom, sh - gap);
        } else {
            EXPECT_EQ(r.right, bar.left - gap);
            EXPECT_EQ(r.bottom, sh - gap);
        }
        EXPECT_TRUE(GetWindowLongPtrW(p.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) << edge;
        EXPECT_TRUE(GetWindowLongPtrW(p.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << edge;
        EXPECT_FALSE(IsWindowVisible(p.hwnd())) << edge;
        // A line more, shown: taller, its edge beside the taskbar where it was.
        p.Show();
        // The window is measured straight afterwards without a tick, so setting the notes has to
        // resize a shown panel by itself.
        p.SetDayNotes({L"今天：妈妈生日（农历八月十五）"}, L"距春节还有58天");
        RECT grown{};
        GetWindowRect(p.hwnd(), &grown);
        EXPECT_GT(grown.bottom - grown.top, r.bottom - r.top) << edge;
        // Under a top bar the upper edge is the fixed one. For the other three edges the panel
        // stands at the foot of the screen or on the bar, so it grows upwards.
        if (e == L"top") {
            EXPECT_EQ(grown.top, r.top) << edge;
        } else {
            EXPECT_EQ(grown.bottom, r.bottom) << edge;
        }
        p.Hide();
    }
}

// --- drawing --------------------------------------------------------------------

TEST_F(Panel, DrawsTheCardAndTodaysTextsIntoTheLayeredWindow) {
    weather::SetLocation(SampleLocation());
    const Frame f = Draw();
    Save(f, TestName());
    const panel::PanelLayout& l = Layout();
    const int h = l.height;
    // Ends the test on an empty or wrongly sized frame; the Alpha calls below index the pixels
    // without a check.
    ASSERT_EQ(f.argb.size(), static_cast<std::size_t>(kW * h));

    // Pushed as a per-pixel-alpha layered window where the window is, and as large.
    EXPECT_TRUE(GetWindowLongPtrW(panel_->hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    const RECT r = WindowRect();
    EXPECT_EQ(f.at.x, r.left);
    EXPECT_EQ(f.at.y, r.top);
    EXPECT_EQ(f.size.cx, kW);
    EXPECT_EQ(f.size.cy, h);
    EXPECT_EQ(r.bottom - r.top, h);
    EXPECT_EQ(f.from.x, 0);
    EXPECT_EQ(f.from.y, 0);
    EXPECT_TRUE(f.withWindowDc);
    EXPECT_EQ(f.flags, static_cast<DWORD>(ULW_ALPHA));
    EXPECT_EQ(f.blend.BlendOp, AC_SRC_OVER);
    EXPECT_EQ(f.blend.SourceConstantAlpha, 255);
    EXPECT_EQ(f.blend.AlphaFormat, AC_SRC_ALPHA);

    // The rounded card: clear corners, opaque white inside, the dark-blue band.
    for (const POINT& corner : {POINT{0, 0}, POINT{kW - 1, 0}, POINT{0, h - 1}, POINT{kW - 1, h - 1}})
        EXPECT_EQ(f.Alpha(corner.x, corner.y), 0) << corner.x << "," << corner.y;
    // Three places on the bare card: beside the title, near the foot and just under the band. They
    // must stay clear of text and lines if the layout changes.
    for (const POINT& white : {POINT{250, 20}, POINT{169, h - 6}, POINT{5, 115}}) {
        EXPECT_EQ(f.Alpha(white.x, white.y), 255);
        EXPECT_TRUE(IsWhite(f.rgb.At(white.x, white.y))) << white.x << "," << white.y;
    }
    EXPECT_EQ(f.Alpha(5, 50), 255);
    EXPECT_TRUE(IsBandBlue(f.rgb.At(5, 50)));
    EXPECT_TRUE(IsBandBlue(f.rgb.At(330, 90)));

    // The texts, each in its box, in its colour.
    EXPECT_TRUE(In(f, IsDark, l.title.box).found()) << "title";
    // White text is searched for inside its box only; those boxes lie in the dark band, whereas
    // the card around it is white as well.
    const Extent date = In(f, IsWhite, l.date.box);
    ASSERT_TRUE(date.found()) << "date line";
    EXPECT_GE(date.right, 205) << "the date line sits at the right of its box";
    EXPECT_TRUE(In(f, IsWhite, l.lunar.box).found()) << "lunar line";
    const Extent time = In(f, IsWhite, l.time.box);
    ASSERT_TRUE(time.found()) << "time";
    EXPECT_NEAR((time.left + time.right) / 2, 275, 6) << "the time sits in the middle of its box";
    EXPECT_TRUE(In(f, IsDark, l.location.box).found()) << "location line";
    EXPECT_TRUE(In(f, IsLinkBlue, l.locationLink.box).found()) << "location link";
    EXPECT_GE(l.locationLink.box.right, 320) << "at the right";
    // The gear is given looser limits than IsDark, since its thin strokes blend with the white
    // behind them.
    EXPECT_TRUE(In(
                    f, [](std::uint32_t p) { return Red(p) < 130 && Blue(p) < 150; }, l.gear)
                    .found())
        << "the gear";
}

// Before any update has ended and without weather for today: one line that
// says so, no empty cards, no link to a page. With a forecast: the cards,
// their texts and the advice.
TEST_F(Panel, WithoutAForecastSaysSoInOneLineAndShowsNoCards) {
    weather::SetLocation(SampleLocation());
    const Frame before = Draw();
    Save(before, TestName() + L"-before");
    // A copy, because Layout() refers to the panel's own layout and the next drawing changes that.
    const panel::PanelLayout empty = Layout();
    EXPECT_TRUE(empty.cards.empty());
    EXPECT_EQ(empty.state.text, L"正在获取天气…");
    EXPECT_TRUE(In(before, IsDark, empty.state.box).found());
    EXPECT_FALSE(empty.webLink.shown()) << "no page to show";
    EXPECT_FALSE(Find(before.rgb, IsMagenta).found());
    // Starts at the first divider, since the location link above it is blue and is meant to be
    // there.
    EXPECT_FALSE(Find(before.rgb, IsLinkBlue, 0, empty.dividers[0], kW, before.size.cy).found());
    EXPECT_EQ(WindowText(panel_->hwnd()), L"正在获取天气…") << "the window's text is what the lines say";

    ShowForecast(SampleForecast());
    const Frame after = Draw();
    Save(after, TestName() + L"-after");
    const panel::PanelLayout& l = Layout();
    // Ends the test if the cards are missing; otherwise the loop below would check nothing and
    // pass.
    ASSERT_EQ(l.cards.size(), 3u);
    EXPECT_FALSE(l.state.shown());
    for (const panel::PanelLayout::Card& card : l.cards) {
        EXPECT_TRUE(In(after, IsDark, card.weather.box).found()) << "weather at " << card.box.left;
        EXPECT_TRUE(In(after, IsDark, card.temperature.box).found()) << "temperature at " << card.box.left;
        EXPECT_TRUE(In(after, IsDark, card.wind.box).found()) << "wind at " << card.box.left;
        EXPECT_TRUE(In(after, IsDark, card.label.box).found()) << "label at " << card.box.left;
    }
    EXPECT_TRUE(In(after, IsDark, l.advice.box).found()) << "advice line";
    EXPECT_TRUE(In(after, IsLinkBlue, l.webLink.box).found()) << "网页版天气";
    EXPECT_GT(after.size.cy, before.size.cy) << "the panel grows with its lines";
}

TEST_F(Panel, DrawsEachIconInItsSquareAndLeavesAMissingOneEmpty) {
    ShowForecast(SampleForecast());  // day 0: 7.png; day 1: no 8.png; day 2: not a number
    const Frame f = Draw();
    Save(f, TestName());
    const panel::PanelLayout& l = Layout();
    ASSERT_EQ(l.cards.size(), 3u);
    // Searched over the whole frame, so magenta in either of the other cards would widen the
    // extent and fail the checks on its right edge below.
    const Extent day0 = Find(f.rgb, IsMagenta);
    ASSERT_TRUE(day0.found());
    // One pixel of tolerance on each side for an edge that blends with the card. The right and
    // bottom of the square are exclusive, hence the "- 1" below.
    EXPECT_NEAR(day0.left, l.cards[0].icon.left, 1);
    EXPECT_NEAR(day0.top, l.cards[0].icon.top, 1);
    EXPECT_NEAR(day0.right, l.cards[0].icon.right - 1, 1);
    EXPECT_NEAR(day0.bottom, l.cards[0].icon.bottom - 1, 1);
    // The squares of days 1 and 2 are the bare day card: its colour alone.
    for (std::size_t day : {1u, 2u}) {
        const RECT& icon = l.cards[day].icon;
        // The corner of the icon square gives the card's own colour, so the check needs no fixed
        // value for it.
        const std::uint32_t card = f.rgb.At(icon.left, icon.top);
        EXPECT_FALSE(In(
                         f, [card](std::uint32_t p) { return std::abs(Red(p) - Red(card)) > 8; }, icon)
                         .found())
            << "day " << day << " has no icon";
    }
    EXPECT_TRUE(In(f, IsDark, l.cards[1].weather.box).found()) << "day 1's texts are still drawn";
}

TEST_F(Panel, TakesOnlyShortDecimalNumbersAsIconNames) {
    const std::wstring resources = folder_ + L"\\resources\\";
    // These three files exist under exactly the names refused below, so an empty square shows that
    // the name was turned down and not that the file was missing.
    ASSERT_TRUE(WriteSolidPng(resources + L"0007.png", 50, kMagenta));
    ASSERT_TRUE(WriteSolidPng(resources + L"7 .png", 50, kMagenta));
    ASSERT_TRUE(WriteSolidPng(resources + L"x.png", 50, kMagenta));
    // Fills in today only, so any magenta found comes from the name under test.
    auto today = [](const wchar_t* image) {
        weather::ForecastState f;
        f.days[0].weather = L"晴";
        f.days[0].image = image;
        return f;
    };
    // Besides the three names with files, two of the paths would resolve to the existing 7.png if
    // they were simply joined to the folder.
    for (const wchar_t* image : {L"0007", L"7 ", L"x", L"..\\resources\\7", L"Z:\\7", L"", L"-7", L"7.png\\..\\7"}) {
        ShowForecast(today(image));
        EXPECT_FALSE(Find(Draw().rgb, IsMagenta).found())
            << "image \"" << std::string(image, image + wcslen(image)) << "\"";
    }
    // Leading zeros are accepted up to three digits: 007 passes, 0007 above does not.
    for (const wchar_t* image : {L"7", L"007", L"07"}) {
        ASSERT_TRUE(WriteSolidPng(resources + image + L".png", 50, kMagenta));
        ShowForecast(today(image));
        EXPECT_TRUE(Find(Draw().rgb, IsMagenta).found()) << std::string(image, image + wcslen(image));
    }
    // The same limit tested directly: four digits are refused, three are taken.
    EXPECT_FALSE(weather::IsIconNumber(L"1000"));
    EXPECT_TRUE(weather::IsIconNumber(L"301"));
}

TEST(PanelWind, CutsTheWindBeforeTheFirstTurn) {
    struct Case {
        const wchar_t* wind;
        const wchar_t* shown;
    };
    // The text ends before the first 转, so 南风转北风转微风 gives 南风 and not 南风转北风. A 转 in first place
    // would leave nothing, so such a text is kept whole, even when another 转 follows.
    const Case cases[] = {
        {L"北风3-4级转微风", L"北风3-4级"},
        {L"南风转北风转微风", L"南风"},
        {L"转北风", L"转北风"},              // "转" first: whole
        {L"转北风转微风", L"转北风转微风"},  // still whole
        {L"微风", L"微风"},
        {L"", L""},
        {L"北转", L"北"},
    };
    for (const Case& c : cases) EXPECT_EQ(panel::ShortWindText(c.wind), c.shown) << std::wstring(c.wind).size();
}

TEST_F(Panel, DrawsTheCutWindCentredInEveryColumn) {
    // Gives the three days the same wind, so each column can be checked in one drawing.
    auto windRows = [&](const wchar_t* wind) {
        weather::ForecastState f;
        for (auto& day : f.days) {
            day.weather = L"晴";
            day.wind = wind;
        }
        ShowForecast(f);
        return Draw();
    };
    const Frame cut = windRows(L"北风3-4级转微风");
    const Frame plain = windRows(L"北风3-4级");
    Save(cut, TestName());
    // The layout of the second drawing. Its boxes serve for both frames, because the two forecasts
    // differ only in the wind text and that is drawn alike.
    const panel::PanelLayout& l = Layout();
    for (const panel::PanelLayout::Card& card : l.cards) {
        EXPECT_TRUE(SameRegion(cut, plain, card.wind.box)) << "drawn as 北风3-4级";
        const Extent e = In(cut, IsDark, card.box);
        const Extent wind = In(cut, IsDark, card.wind.box);
        ASSERT_TRUE(wind.found()) << card.box.left;
        // Compares the middle of the drawn pixels with that of the card, so a text that is cut but
        // still placed by its full width would show up here.
        EXPECT_NEAR((wind.left + wind.right) / 2, (card.box.left + card.box.right) / 2, 2)
            << "centred in the column at " << card.box.left;
        EXPECT_TRUE(e.found());
    }
    const Frame turnFirst = windRows(L"转北风");
    const Frame wholeTurn = windRows(L"北风转北风");  // drawn as 北风
    EXPECT_FALSE(SameRegion(turnFirst, wholeTurn, 0, l.cards[0].wind.box.top, kW, l.cards[0].wind.box.bottom))
        << "a leading 转 keeps the whole text";
}

// --- hit areas, tooltips and clicks ----------------------------------------------

TEST_F(Panel, AnswersTooltipQueriesForItsAreas) {
    ShowForecast(SampleForecast());
    // The areas that answer the mouse come from the last drawing, so the forecast has to be drawn
    // before they are asked for.
    Draw();
    const panel::PanelLayout& l = Layout();
    struct Case {
        POINT at;
        LRESULT answer;
        RECT rect;
        std::wstring text;
    };
    // A hit answers 1 and gives the area and its text; a miss answers -1 and leaves the text
    // empty. The left and top edges belong to an area, which the corner of the settings area
    // shows; the right and bottom edges do not.
    const Case cases[] = {
        {Middle(l.settingsArea), 1, l.settingsArea, L"时间格式的设置，天气的设置"},
        {{l.settingsArea.left, l.settingsArea.top}, 1, l.settingsArea, L"时间格式的设置，天气的设置"},
        {Middle(l.locationArea), 1, l.locationArea, L"天气获取不到？点这里设置地理位置"},
        {Middle(l.webArea), 1, l.webArea, L"网页天气"},
        // Each day's card: its whole texts, the wind not cut at 转.
        {Middle(l.cards[0].box), 1, l.cards[0].box, L"今天：晴  20℃~12℃  北风3-4级转微风"},
        {{l.settingsArea.right, l.settingsArea.top}, -1, {}, L""},  // right and bottom edges are outside
        {{l.locationArea.left, l.locationArea.bottom}, -1, {}, L""},
        {{5, l.cards[0].box.top - 2}, -1, {}, L""},
        {{-5, -5}, -1, {}, L""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a text left over from the one before cannot pass for an
        // answer.
        wchar_t text[ui::_AtlTooltip2::kTextCapacity] = L"";
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.lpszText = text;
        // WPARAM carries the structure to fill in and LPARAM the point in client coordinates,
        // packed as two 16-bit words.
        const LRESULT answer = SendMessageW(panel_->hwnd(), ui::kMsgTooltipQuery, reinterpret_cast<WPARAM>(&info),
                                            MAKELPARAM(c.at.x, c.at.y));
        EXPECT_EQ(answer, c.answer) << c.at.x << "," << c.at.y;
        EXPECT_EQ(std::wstring(text), c.text) << c.at.x << "," << c.at.y;
        if (c.answer == 1) {
            EXPECT_TRUE(EqualRect(&info.rect, &c.rect)) << c.at.x << "," << c.at.y;
        }
    }
}

TEST_F(Panel, ClicksOpenTheSettingsOrTheCitysWeatherPage) {
    // The configuration folder's city list, as the program installs it (GBK).
    const std::wstring appData = folder_ + L"\\AppData";
    CreateDirectoryW(appData.c_str(), nullptr);
    CreateDirectoryW((appData + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW((appData + L"\\" + kDataFolderName + L"\\" + kConfigFolderName).c_str(), nullptr);
    // Both the city and the region have a code. The click is expected to open 101010200, so the
    // region's entry is preferred to the city's.
    const std::wstring list = L"[CityList]\r\n北京=101010100\r\n海淀=101010200\r\n";
    // A UTF-16 unit takes at most two bytes in code page 936, so twice the length is enough; the
    // string is then cut to the number of bytes actually written.
    std::string gbk(list.size() * 2, '\0');
    gbk.resize(
        static_cast<std::size_t>(WideCharToMultiByte(936, 0, list.c_str(), static_cast<int>(list.size()), gbk.data(),
                                                     static_cast<int>(gbk.size()), nullptr, nullptr)));
    ASSERT_TRUE(
        WriteTextFile(appData + L"\\" + kDataFolderName + L"\\" + kConfigFolderName + L"\\" + kCityListFile, gbk));
    SetAppDataFolder(appData);
    app::App().configFolder =
        appData + L"\\" + kDataFolderName + L"\\" + kConfigFolderName;  // as the main window finds it at start-up
    weather::SetLocation(SampleLocation());
    ShowForecast(SampleForecast());
    Draw();
    const panel::PanelLayout& l = Layout();

    struct Case {
        POINT at;
        int settings;
        WPARAM where;  // the settings dialog's: anywhere, or at the location pickers
        const wchar_t* page;
    };
    // The settings button and the location link send the same message and differ in its WPARAM.
    // The last two points lie on the advice text and in the band, where a click must do nothing.
    const Case cases[] = {
        {Middle(l.settingsArea), 1, 0, nullptr},
        {Middle(l.locationArea), 1, app::kSettingsAtLocation, nullptr},
        {Middle(l.webArea), 0, 0, L"https://www.weather.com.cn/weather/101010200.shtml"},
        {Middle(l.advice.box), 0, 0, nullptr},
        {{20, 60}, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied before each click, so the counts below belong to this case alone.
        tray_.Clear();
        g_opened.clear();
        // The release alone counts as the click; no button-down message is sent first.
        SendMessageW(panel_->hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
        PumpFor(100);  // kMsgShowSettings is posted
        EXPECT_EQ(tray_.Count(app::kMsgShowSettings), c.settings) << c.at.x << "," << c.at.y;
        for (const Received& r : tray_.received())
            if (r.msg == app::kMsgShowSettings) {
                EXPECT_EQ(r.wParam, c.where) << c.at.x << "," << c.at.y;
            }
        // Also guards the index below: for a case with a page, the list is known to hold one
        // entry.
        ASSERT_EQ(g_opened.size(), c.page ? 1u : 0u) << c.at.x << "," << c.at.y;
        if (c.page) {
            EXPECT_EQ(g_opened[0], c.page);
        }
    }
}

TEST(PanelWebPage, IsTheCitysForecastPageOrTheHomePage) {
    // The code goes into the address only when it is exactly nine digits. The refused ones have
    // none, eight, ten, a letter in ninth place, or path characters; each of them gives the home
    // page.
    EXPECT_EQ(panel::WebWeatherUrl(L"101010100"), L"https://www.weather.com.cn/weather/101010100.shtml");
    for (const wchar_t* code : {L"", L"10101010", L"1010101000", L"10101010x", L"../../x"})
        EXPECT_EQ(panel::WebWeatherUrl(code), L"https://www.weather.com.cn/");
}

TEST_F(Panel, HoverShowsTheHandTheUnderlineAndTheTooltip) {
    ShowForecast(SampleForecast());
    // Showing draws at once, so the layout read next is already that of this forecast.
    panel_->Show();
    const RECT r = WindowRect();
    const panel::PanelLayout l = Layout();
    const POINT link = Middle(l.locationArea);
    // The cursor is placed in screen coordinates, the message carries client ones. Adding the
    // window's corner converts between them, which works because the panel's client area begins at
    // that corner.
    SetCursorPos(r.left + link.x, r.top + link.y);
    // Sent, so the panel has handled it by the time GetCursor is asked on the next line.
    SendMessageW(panel_->hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(link.x, link.y));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    Frame f = Draw();
    Save(f, TestName());
    // Under the link's text, as wide as it.
    const RECT& text = l.locationLink.box;
    // The last row inside the box, as its bottom is exclusive.
    const int underline = text.bottom - 1;
    // Both ends and the middle, so a line that is too short fails; the point just past the right
    // end catches one that is too long.
    for (int x : {text.left + 1, (text.left + text.right) / 2, text.right - 2})
        EXPECT_TRUE(IsLinkBlue(f.rgb.At(x, underline))) << x;
    EXPECT_FALSE(IsLinkBlue(f.rgb.At(text.right + 2, underline)));
    EXPECT_FALSE(IsLinkBlue(f.rgb.At(l.webLink.box.left + 1, l.webLink.box.bottom - 1)))
        << "only the link under the cursor";

    const HWND tip = TooltipOf(panel_->hwnd());
    ASSERT_NE(tip, nullptr) << "the first mouse message creates the tooltip";
    EXPECT_EQ(GetWindowLongPtrW(tip, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_NOPREFIX),
              static_cast<LONG_PTR>(TTS_ALWAYSTIP | TTS_NOPREFIX));
    EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), ui::_AtlTooltip2::kMaxTipWidth);
    wchar_t tipText[ui::_AtlTooltip2::kTextCapacity] = L"";
    TOOLINFOW current{};
    // The structure's size without the trailing lpReserved member, which older common controls
    // accept too.
    current.cbSize = TTTOOLINFOW_V2_SIZE;
    current.lpszText = tipText;
    // The mouse rests on the link: after the tooltip's delay, its text.
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The tool's text is fetched only once the window is visible. Messages have to be
            // pumped meanwhile, since the tooltip's delay runs on timers of this thread.
            return IsWindowVisible(tip) &&
                   SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current));
        },
        5000))
        << "the tooltip never showed";
    EXPECT_STREQ(tipText, L"天气获取不到？点这里设置地理位置");

    // Away from the links: the arrow, no underline, no tooltip.
    const POINT away{l.width / 2, l.dividers[0] + 2};
    // Two pixels below the first divider in the middle of the panel, where no link or card lies.
    SetCursorPos(r.left + away.x, r.top + away.y);
    SendMessageW(panel_->hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(away.x, away.y));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_FALSE(IsLinkBlue(Draw().rgb.At((text.left + text.right) / 2, underline)));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); }, 2000));
}

// --- today's festival or solar term ---------------------------------------------

SYSTEMTIME g_today{};
// Takes the place of GetLocalTime while a test's patch is in force, so the panel draws whatever
// date g_today holds.
void WINAPI FixedLocalTime(SYSTEMTIME* now) { *now = g_today; }

// The festival gold (#FFD98A) where the text is solid, over the dark-blue band.
bool IsGold(std::uint32_t p) { return Red(p) > 200 && Green(p) > 160 && Blue(p) < 170 && Red(p) - Blue(p) > 70; }

TEST_F(Panel, ShowsTodaysFestivalOrSolarTermBesideTheLunarLine) {
    struct Case {
        WORD y, m, d;
        bool shown;
        const char* what;
    };
    // The shown cases include the tightest pairing of a festival name with a wide lunar date; the
    // last one proves that an ordinary day leaves the place empty.
    const Case cases[] = {
        {2026, 12, 22, true, "冬至, a solar term"},
        {2025, 10, 6, true, "中秋"},
        {2025, 10, 1, true, "国庆节, three characters beside a four-character lunar date"},
        {2026, 1, 1, true, "元旦 beside the widest lunar date, 十一月十三"},
        {2026, 12, 18, false, "an ordinary day"},
    };
    weather::SetLocation(SampleLocation());
    for (const Case& c : cases) {
        // The fields are year, month, day of the week, day, then the time, 18:18. The day of the
        // week is left 0 for each date, so nothing checked here may depend on it.
        g_today = SYSTEMTIME{c.y, c.m, 0, c.d, 18, 18, 0, 0};
        // Local to this turn of the loop, so the fixed clock covers the drawing below and the next
        // turn sets its own date first.
        ImportPatch clock("kernel32.dll", "GetLocalTime", reinterpret_cast<void*>(&FixedLocalTime));
        ASSERT_TRUE(clock.installed()) << "the import table has no GetLocalTime";
        const Frame f = Draw();
        const std::wstring date = std::to_wstring(c.y) + L"-" + std::to_wstring(c.m) + L"-" + std::to_wstring(c.d);
        Save(f, TestName() + L"-" + date);
        // The lunar line's row in the band, left of the time.
        const panel::PanelLayout& l = Layout();
        const Extent gold = Find(f.rgb, IsGold, 0, l.bandTop, 218, l.bandBottom);
        const Extent lunar = In(f, IsWhite, l.lunar.box);
        ASSERT_TRUE(lunar.found()) << c.what;
        if (!c.shown) {
            EXPECT_FALSE(gold.found()) << c.what;
            continue;
        }
        ASSERT_TRUE(gold.found()) << c.what;
        // At least four clear pixels between the festival and the lunar date; both are measured
        // from the drawn pixels, not from their boxes.
        EXPECT_LT(gold.right + 4, lunar.left) << c.what << ": no overlap with the lunar line";
        EXPECT_GE(gold.left, 8) << c.what;
        // Compares the vertical middles, which allows for characters of slightly different heights
        // on one row.
        EXPECT_NEAR((gold.top + gold.bottom) / 2, (lunar.top + lunar.bottom) / 2, 3) << c.what << ": on its row";
        EXPECT_FALSE(In(f, IsGold, l.date.box).found()) << c.what << ": nothing on the date line";
    }
}

// The user's days within their notice, and the count to the next holiday,
// on the line above the foot; the weather advice moves up to make room.
TEST_F(Panel, ShowsTheUsersDaysAndTheHolidayCountOnTheirLine) {
    auto isDayRed = [](std::uint32_t p) { return Red(p) > 150 && Green(p) < 120 && Blue(p) < 120; };
    ShowShippedIconsForecast();
    Draw();
    // Kept as a number, because the layout itself changes with the next drawing.
    const int heightBefore = Layout().height;
    panel_->SetDayNotes({L"今天：妈妈生日（农历八月十五）", L"3天后：结婚纪念日（10周年）"}, L"距春节还有58天");
    const Frame f = Draw();
    Save(f, TestName());
    const panel::PanelLayout& l = Layout();
    const Extent day = In(f, isDayRed, l.dayNote.box);
    ASSERT_TRUE(day.found()) << "the nearest day, in red";
    // With several notes the line shows the first and the total, here 等2项 for two; the others are
    // reached through the tooltip.
    EXPECT_EQ(l.dayNote.text, L"今天：妈妈生日（农历八月十五） 等2项");
    const Extent count = In(f, IsDark, l.countdown.box);
    ASSERT_TRUE(count.found()) << "the count on the right";
    EXPECT_LT(day.right + 4, count.left) << "side by side";
    EXPECT_GE(count.right, 300);
    const Extent advice = In(f, IsDark, l.advice.box);
    ASSERT_TRUE(advice.found());
    EXPECT_LT(advice.bottom, day.top) << "the advice above the days line";
    EXPECT_GT(l.height, heightBefore) << "a line of its own";
    // Every day in the tooltip over it.
    const auto tip = std::find_if(l.tips.begin(), l.tips.end(),
                                  [&](const panel::TipArea& t) { return EqualRect(&t.area, &l.dayNote.box); });
    ASSERT_NE(tip, l.tips.end());
    EXPECT_EQ(tip->text, L"今天：妈妈生日（农历八月十五）\n3天后：结婚纪念日（10周年）");
    // Empty notes take the line away again, and the panel returns to its former height.
    panel_->SetDayNotes({}, {});
    EXPECT_FALSE(Find(Draw().rgb, isDayRed).found());
    EXPECT_EQ(Layout().height, heightBefore);
}

TEST_F(Panel, DrawsAtOnceWhenShownEachSecondWhileShownAndNeverWhileHidden) {
    ASSERT_FALSE(panel_->Visible());
    int before = g_frameCount;
    // Long enough for at least two one-second ticks, so a timer left running while hidden would be
    // noticed.
    PumpFor(2600);
    EXPECT_EQ(g_frameCount - before, 0) << "hidden, it draws nothing";

    before = g_frameCount;
    panel_->Show();
    // Counted before any message is pumped, so the frame must come from Show itself and not from
    // the first tick.
    EXPECT_EQ(g_frameCount - before, 1) << "drawn before it appears";
    EXPECT_TRUE(panel_->Visible());
    before = g_frameCount;
    PumpFor(2600);
    // Two or three ticks fit into 2.6 seconds; the upper limit of four leaves room for a late or
    // early one but still catches drawing far too often.
    EXPECT_GE(g_frameCount - before, 2);
    EXPECT_LE(g_frameCount - before, 4);

    panel_->Hide();
    before = g_frameCount;
    PumpFor(2600);
    EXPECT_EQ(g_frameCount - before, 0) << "hidden again";
    panel_->Show();
    EXPECT_EQ(g_frameCount - before, 1) << "and drawn again when shown";
    panel_->Hide();
}

// --- the DPI of the taskbar's monitor ----------------------------------------------

// Laid out for 96 DPI and drawn at the screen's: the window, the frame, the
// texts and the clickable areas all scaled, the pictures those drawn for the
// scale. Runs at 96 DPI with the other tests and again at 144 (150 %).
TEST_F(Panel, IsLaidOutAndDrawnAtTheMonitorsDpi) {
    const UINT dpi = win::SystemDpi();
    // Converts a length at 96 DPI to the screen's: at 144, s(338) is 507 and s(50) is 75.
    const auto s = [dpi](int v) { return win::Scale(v, dpi); };
    EXPECT_EQ(panel_->dpi(), dpi);
    const RECT window = WindowRect();
    EXPECT_EQ(window.right - window.left, s(kW));

    ShowShippedIconsForecast();
    const Frame frame = Draw();
    Save(frame, L"panel-at-" + std::to_wstring(dpi));
    ASSERT_EQ(frame.size.cx, s(kW));
    const panel::PanelLayout& l = Layout();
    EXPECT_EQ(l.dpi, dpi);
    // The layout's height and boxes are already in device pixels and must not be scaled a second
    // time.
    EXPECT_EQ(frame.size.cy, l.height);
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, l.height);

    // "网页版天气" in link blue inside its area, as tall as 13 px text at this DPI.
    const Extent link = In(frame, IsLinkBlue, l.webLink.box);
    ASSERT_TRUE(link.found());
    // An Extent includes its last pixel, hence the added 1. At 96 DPI this accepts 10 to 14
    // pixels, at 144 DPI 15 to 21.
    EXPECT_NEAR(link.bottom - link.top + 1, s(12), s(2)) << "the link's height";
    EXPECT_GE(link.right - link.left + 1, s(45)) << "five characters";
    // The band's dark blue reaches the card's right edge and no further.
    const Extent band = Find(frame.rgb, IsBandBlue, 0, s(40), s(kW), s(80));
    ASSERT_TRUE(band.found());
    EXPECT_GE(band.right, s(kW) - s(6));
    // Day 0's icon fills its scaled square.
    ASSERT_EQ(l.cards.size(), 3u);
    EXPECT_EQ(l.cards[0].icon.right - l.cards[0].icon.left, s(50));
    const Extent icon = In(
        frame, [](std::uint32_t p) { return Blue(p) < 200 || Red(p) > 230; }, l.cards[0].icon);
    ASSERT_TRUE(icon.found());
    EXPECT_GE(icon.right - icon.left + 1, s(30)) << "the icon drawn at the scaled size";

    // A click in the middle of the scaled settings button reaches it.
    const POINT gear = Middle(l.settingsArea);
    // The point is in device pixels, so it would miss if the panel compared clicks with an
    // unscaled area.
    SendMessageW(panel_->hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(gear.x, gear.y));
    PumpFor(100);
    EXPECT_EQ(tray_.Count(app::kMsgShowSettings), 1);
}

// --- the shipped pictures -------------------------------------------------------

TEST(ProgramPictures, AreInTheResourcesAtTheirSizes) {
    struct Case {
        UINT id;
        UINT width, height;
    };
    // Each picture comes in three sizes: as it is, at 150 % and at 200 %. The 15-pixel gear at 150
    // % would be 22.5 wide and is stored as 23.
    for (const Case& c :
         {Case{IDR_PANEL_BACKGROUND, 338, 350}, Case{IDR_GEAR, 15, 15}, Case{IDR_ABOUT_LOGO, 48, 48},
          Case{IDR_PANEL_BACKGROUND_150, 507, 525}, Case{IDR_GEAR_150, 23, 23}, Case{IDR_ABOUT_LOGO_150, 72, 72},
          Case{IDR_PANEL_BACKGROUND_200, 676, 700}, Case{IDR_GEAR_200, 30, 30}, Case{IDR_ABOUT_LOGO_200, 96, 96}}) {
        win::GdipImage image;
        ASSERT_TRUE(image.LoadResource(nullptr, c.id, RT_PNG_NAME)) << c.id;
        UINT w = 0, h = 0;
        Gdiplus::PixelFormat format = 0;
        Gdiplus::DllExports::GdipGetImageWidth(image.get(), &w);
        Gdiplus::DllExports::GdipGetImageHeight(image.get(), &h);
        Gdiplus::DllExports::GdipGetImagePixelFormat(image.get(), &format);
        EXPECT_EQ(w, c.width) << c.id;
        EXPECT_EQ(h, c.height) << c.id;
        // PixelFormatAlpha is one bit within the format value, so this accepts any format that
        // carries alpha.
        EXPECT_TRUE(format & PixelFormatAlpha) << c.id << " has an alpha channel";
    }
    // The icon group lists one image per size (256 is written as 0) ...
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(self, MAKEINTRESOURCEW(IDI_PROGRAM), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(self, group)));
    // The group begins with a 6-byte header whose last two bytes are the number of images, low
    // byte first.
    const int count = dir[4] | (dir[5] << 8);
    std::vector<int> sizes;
    // The first byte of an entry is the width: entry 2 starts at 6 + 14 * 2 = 34. One byte cannot
    // hold 256, so a 0 stands for it.
    for (int i = 0; i < count; ++i) sizes.push_back(dir[6 + 14 * i] ? dir[6 + 14 * i] : 256);  // 14-byte entries
    // (20, 24, 40 and 64 for 125 %, 150 %, and 200 % of 16 and 32)
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    // ... and each decodes.
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        // Loaded without LR_SHARED, so each icon is the test's own and has to be destroyed, which
        // win::Icon takes over.
        const win::Icon icon(
            static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, 0)));
        EXPECT_TRUE(icon) << size;
    }
}

TEST_F(Panel, EveryShippedIconStandsOutOnTheCard) {
    app::App().programFolder = WinPath(RAVLO_PICTURES_DIR) + L"\\";
    weather::ForecastState f;
    // Refused for its four digits, so the square stays bare and serves as the picture to compare
    // with.
    f.days[0].image = L"1000";  // no such icon
    f.days[0].weather = L"晴";
    ShowForecast(f);
    const Frame bare = Draw();
    // A copy. It fits the later drawings too, since only the image name changes between them and
    // the texts that set the layout stay the same.
    const RECT square = Layout().cards[0].icon;
    const std::vector<std::wstring> icons = ShippedIconNumbers();
    // Keeps the test from passing on an empty or half-filled folder, where the loop would have
    // little or nothing to check.
    ASSERT_GE(icons.size(), 37u) << "0 to 31, 53 and 99 at least";
    for (const std::wstring& icon : icons) {
        f.days[0].image = icon;
        ShowForecast(f);
        const Frame shown = Draw();
        int changed = 0;
        for (int y = square.top; y < square.bottom; ++y)
            for (int x = square.left; x < square.right; ++x) {
                const std::uint32_t a = shown.rgb.At(x, y), b = bare.rgb.At(x, y);
                // Counts a pixel when its three channels together differ by more than 90. Grey 220
                // on white differs by 105 and counts; grey 230 differs by 75 and does not.
                changed += std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b)) > 90;
            }
        // The thinnest (dust, blizzard, "N/A") draw on 8 % of the square; a
        // near-white cloud would vanish into the card.
        EXPECT_GE(changed, 175) << "icon " << std::string(icon.begin(), icon.end());
    }
}

// The panel with the program's own weather icons, saved for a look.
TEST_F(Panel, ShowsAForecastWithTheShippedIcons) {
    ShowShippedIconsForecast();
    Save(Draw(), TestName());
}

// --- the second forecast service and the location -----------------------------

// The forecast of a recorded reply of the second service, as an update makes it.
weather::ForecastState SecondServiceForecast() {
    // Reads a stored reply, so the forecast is the same on each run and needs no network.
    const auto parsed = weather::ReadOpenMeteoForecast(test::FixtureText("weather/open-meteo-beijing.json"));
    EXPECT_TRUE(parsed);
    weather::ForecastState f;
    // The failed expectation has already been recorded; an empty forecast lets the calling test go
    // on without touching the missing value.
    if (!parsed) return f;
    f.days = parsed->days;
    f.reminder = parsed->reminder;
    f.source = parsed->source;
    return f;
}

// Nearly equal channels below 200, which leaves out white and the blue links. Black text passes as
// well, so the search has to be limited to the credit's own place.
bool IsCreditGrey(std::uint32_t p) {
    return Red(p) < 200 && std::abs(Red(p) - Blue(p)) < 20 && std::abs(Red(p) - Green(p)) < 20;
}

// "天气数据 Open-Meteo.com" on the web-weather link's line, left of the link,
// whenever the forecast came from the second service, and never otherwise.
TEST_F(Panel, CreditsTheSecondServiceWhenItsForecastShows) {
    weather::ForecastState f = SecondServiceForecast();
    ShowForecast(f);
    const Frame credited = Draw();
    Save(credited, TestName());
    const panel::PanelLayout l = Layout();
    // The last divider is the upper edge of the foot, where the credit and the web link share a
    // line.
    const int footer = l.dividers.back();
    // Searched over the whole line left of the link rather than in the credit's box, so text drawn
    // outside that box would be found as well.
    const Extent credit = Find(credited.rgb, IsCreditGrey, 0, footer + 1, l.webLink.box.left, credited.size.cy);
    ASSERT_TRUE(credit.found());
    EXPECT_GE(credit.left, 10);
    EXPECT_LT(credit.right, l.webLink.box.left - 4) << "clear of the link";
    EXPECT_EQ(l.credit.text, L"天气数据 Open-Meteo.com") << "the whole line";
    EXPECT_LE(credit.bottom - credit.top, 13) << "small: one line of the panel's 12-pixel text";
    EXPECT_TRUE(In(credited, IsLinkBlue, l.webLink.box).found()) << "the link is still there";

    // The weather service's own: credited too, with its own name.
    f.source = weather::ForecastSource::kWeatherPage;
    ShowForecast(f);
    const Frame own = Draw();
    const Extent ownCredit = Find(own.rgb, IsCreditGrey, 0, footer + 1, l.webLink.box.left, own.size.cy);
    ASSERT_TRUE(ownCredit.found()) << "天气数据 中国天气网";
    EXPECT_LT(ownCredit.right - ownCredit.left, credit.right - credit.left) << "the shorter name";
}

// --- the weather service's live data -------------------------------------------

// A forecast from the live data with a reading of now and `level`'s warning.
weather::ForecastState LiveForecast(const wchar_t* level) {
    weather::ForecastState f = SampleForecast();
    f.days[0].image = L"7";
    f.now = {L"18℃", L"多云", L"58%", L"78", L"08:50"};
    // The full text speaks of 黄色 whatever the level is, so a badge that turns red with a red
    // warning cannot have taken its colour from it.
    f.warnings.push_back({L"雷电", level, std::wstring(L"广东省深圳市发布雷电") + level + L"预警",
                          weather::StampText(weather::CurrentLocalTime()),
                          L"深圳市气象台发布深圳市雷电黄色预警信号，请注意防御。"});
    // Stamped with the present time, so neither the forecast nor the warning counts as old.
    f.updated = weather::StampText(weather::CurrentLocalTime());
    return f;
}

// Takes in darker shades: (200, 150, 40) passes, as blue is below 90 and red exceeds it by 160.
// White and grey fail on blue.
bool IsWarningYellow(std::uint32_t p) {
    return Red(p) > 150 && Green(p) > 100 && Blue(p) < 90 && Red(p) > Blue(p) + 90;
}
bool IsWarningRed(std::uint32_t p) { return Red(p) > 150 && Green(p) < 110 && Blue(p) < 110; }

// The tooltip the panel answers at `at`; empty when none.
std::wstring TipAt(HWND panel, POINT at) {
    wchar_t text[ui::_AtlTooltip2::kTextCapacity] = L"";
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszText = text;
    // Asks as the tooltip does, with a point in client coordinates. An answer other than 1 means
    // there is nothing to show there, and the result is empty.
    if (SendMessageW(panel, ui::kMsgTooltipQuery, reinterpret_cast<WPARAM>(&info), MAKELPARAM(at.x, at.y)) != 1)
        return {};
    return text;
}

// Now under the forecast, the warning as a badge in its colour with its issue
// time and its full text in the tooltip; when every source failed, the age
// instead.
TEST_F(Panel, ShowsNowAndAWarningInItsColour) {
    app::App().programFolder = WinPath(RAVLO_PICTURES_DIR) + L"\\";
    weather::SetLocation(SampleLocation());
    ShowForecast(LiveForecast(L"黄色"));
    const Frame shown = Draw();
    Save(shown, L"docs-panel-warning");
    // A copy: the last check of this test still needs the place where the badge was, after later
    // drawings have changed the layout.
    const panel::PanelLayout l = Layout();
    EXPECT_TRUE(In(shown, IsDark, l.now.box).found()) << "现在 18℃ 多云 …";
    const Extent badge = In(shown, IsWarningYellow, l.badge);
    ASSERT_TRUE(badge.found()) << "the warning's badge in yellow";
    EXPECT_GT(badge.right - badge.left, 150) << "around its title and time";
    EXPECT_TRUE(In(shown, IsDark, l.warning.box).found()) << "dark text on the yellow";
    EXPECT_EQ(l.warning.font, panel::PanelFont::kText) << "in the panel's text size";
    // Covers the whole width from the top of the panel down to the badge, so a tinted line or icon
    // above it would fail.
    EXPECT_FALSE(Find(shown.rgb, IsWarningYellow, 0, 0, kW, l.badge.top).found()) << "nowhere else";
    EXPECT_TRUE(In(shown, IsCreditGrey, l.credit.box).found()) << "天气数据 中国天气网";
    EXPECT_NE(TipAt(panel_->hwnd(), Middle(l.badge)).find(L"请注意防御"), std::wstring::npos) << "the full text";

    ShowForecast(LiveForecast(L"红色"));
    // Layout() returns a reference, so the badge is read inside In, after Draw has run, whichever
    // argument is evaluated first.
    EXPECT_TRUE(In(Draw(), IsWarningRed, Layout().badge).found()) << "a red warning in red";

    // Every source failed three hours after the update: the age, not now.
    weather::ForecastState stale = LiveForecast(L"黄色");
    stale.warnings.clear();
    stale.stale = true;
    // 3 * 3600 = 10800 seconds back, turned into local time because the forecast's stamps are
    // local. The age is worked out a moment later, so it is slightly more than three hours and
    // shows as 3.
    const std::time_t threeHoursAgo = std::time(nullptr) - 3 * 3600;
    std::tm before{};
    localtime_s(&before, &threeHoursAgo);
    stale.updated = weather::StampText(before);
    ShowForecast(stale);
    const Frame aged = Draw();
    Save(aged, TestName() + L"-aged");
    EXPECT_EQ(Layout().now.text, L"3小时前的预报");
    EXPECT_TRUE(In(aged, IsDark, Layout().now.box).found());
    EXPECT_FALSE(Layout().warning.shown());
    // Asks at the spot where the badge stood in the first drawing; its tooltip has to go together
    // with the badge.
    EXPECT_EQ(TipAt(panel_->hwnd(), Middle(l.badge)), L"") << "no warning, no tooltip";
}

// A warning's long tooltip near the foot of the screen: inside the work area,
// above the pointer, in lines broken between words or Chinese characters,
// never inside a Latin word.
TEST_F(Panel, TheTooltipStaysInsideTheWorkAreaAndBreaksNoWord) {
    weather::ForecastState f = LiveForecast(L"黄色");
    // Chinese text, English words and a long address in one warning, so that lines have to be
    // broken at both kinds of place and round a word that offers no blank.
    f.warnings[0].text =
        L"深圳市气象台2021年07月06日15时27分发布雷电黄色预警信号（Shenzhen Meteorological "
        L"Observatory issued a yellow thunderstorm warning signal），预计未来6小时内本市将出现雷电活动，"
        L"请注意防御，see https://weather.sz.gov.cn/qixiangfuwu/yujingfuwu for details。";
    ShowForecast(f);
    panel_->Show();
    RECT work{};
    // The work area leaves out the taskbar, so staying inside it also means not covering the bar.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const panel::PanelLayout l = Layout();
    // The badge a few pixels above the work area's foot.
    const int left = work.right - l.width, top = work.bottom - l.badge.bottom - 4;
    // Moves the panel without resizing it; with SWP_NOSIZE the two zeros are ignored. The panel's
    // foot may hang below the work area, as only the badge has to be within reach.
    SetWindowPos(panel_->hwnd(), HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    const POINT at = Middle(l.badge);
    SetCursorPos(left + at.x, top + at.y);
    SendMessageW(panel_->hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    const HWND tip = TooltipOf(panel_->hwnd());
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 5000)) << "the tooltip never showed";
    // Gives the tooltip time to settle in its final place before it is measured.
    PumpFor(200);
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom) << "never over the taskbar";
    EXPECT_LE(r.bottom, top + at.y) << "above the pointer";
    // The tooltip with 20 pixels around it to the left and above, held inside the work area, saved
    // as a picture.
    RECT around{std::max(work.left, r.left - 20), std::max(work.top, r.top - 20), work.right, work.bottom};
    SavePng(CaptureScreen(around, OutputPath(L"panel-tooltip.bmp")), L"panel-tooltip.png");

    wchar_t text[ui::_AtlTooltip2::kTextCapacity] = L"";
    TOOLINFOW current{};
    current.cbSize = TTTOOLINFOW_V2_SIZE;
    current.lpszText = text;
    ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    const std::wstring shown = text;
    EXPECT_NE(shown.find(L"\n"), std::wstring::npos) << "broken into lines";
    // Walked beside the whole text: each break the text's own, or at a blank
    // (which it takes), or beside a Chinese character.
    auto latin = [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    };
    const std::wstring whole = weather::WarningsTip(f);
    // j walks the unbroken text while i walks the shown one. They advance together until the shown
    // text has a line end that the whole one lacks.
    std::size_t j = 0;
    for (std::size_t i = 0; i < shown.size() && j < whole.size(); ++i) {
        if (shown[i] == whole[j]) {
            ++j;
            continue;
        }
        ASSERT_EQ(shown[i], L'\n') << "only line ends added at " << i << ": " << Utf8(shown.substr(i, 10));
        bool atBlank = false;
        // A break at a blank replaces it, so "yellow thunderstorm" may be shown with a line end
        // for the space; the blanks are skipped to bring both texts level again.
        while (j < whole.size() && whole[j] == L' ') {
            atBlank = true;
            ++j;
        }
        // With no blank at the break, letters or digits on both sides mean that a word was split.
        // One Chinese character at either side is enough to allow it.
        EXPECT_FALSE(!atBlank && latin(shown[i - 1]) && latin(whole[j]))
            << "a break inside a word: " << Utf8(shown.substr(i > 10 ? i - 10 : 0, 20));
        EXPECT_NE(whole[j], L'，') << "no line begins with a comma";
    }
    // The loop also ends when the shown text runs out, so this is what catches a tooltip that was
    // cut short.
    EXPECT_EQ(j, whole.size()) << "the whole text";
    for (const wchar_t* word :
         {L"Meteorological", L"thunderstorm", L"https://weather.sz.gov.cn/qixiangfuwu/yujingfuwu"})
        EXPECT_NE(shown.find(word), std::wstring::npos) << Utf8(word) << " whole on its line";
    // Takes the pointer off the panel, so that it does not stay hovering there for what follows.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    panel_->Hide();
}

// The README's picture: the user picked 北京 / 北京市 / 海淀区 and the
// forecast came from the second service.
TEST_F(Panel, ShowsTheSecondServicesForecastWithTheShippedIcons) {
    app::App().programFolder = WinPath(RAVLO_PICTURES_DIR) + L"\\";
    weather::LocationInfo where;
    where.province = L"北京";
    where.city = L"北京市";
    where.region = L"海淀区";
    where.firstField = L"中国";
    weather::SetLocation(where);
    ShowForecast(SecondServiceForecast());
    const Frame f = Draw();
    Save(f, L"docs-panel");
    for (const panel::PanelLayout::Card& card : Layout().cards)
        EXPECT_TRUE(In(f, IsDark, card.weather.box).found()) << "weather at " << card.box.left;
    EXPECT_TRUE(In(f, IsCreditGrey, Layout().credit.box).found());
}

// Without weather for today the line under the location says why, from the
// failure of the last update: no network, a service that did not answer, no
// place. "网页版天气" only where there is a page to show.
TEST_F(Panel, SaysWhyThereIsNoForecast) {
    using weather::UpdateFailure;
    struct Case {
        UpdateFailure failure;
        const wchar_t* state;
        bool webLink;
    };
    const Case cases[] = {
        {UpdateFailure::kNone, L"正在获取天气…", false},
        {UpdateFailure::kNoConnection, L"未连接网络，暂时无法获取天气", false},
        {UpdateFailure::kServiceFailed, L"天气服务没有应答，稍后会再试", true},
        {UpdateFailure::kNoPlace, L"未能确定所在地，请点“地理位置”设置", false},
    };
    weather::SetLocation(SampleLocation());
    for (const Case& c : cases) {
        // An empty forecast with the failure of the last update; the failure alone chooses the
        // line.
        ShowForecast({}, c.failure);
        const Frame f = Draw();
        // The failure's number keeps the four pictures from overwriting each other.
        Save(f, TestName() + L"-" + std::to_wstring(static_cast<int>(c.failure)));
        const panel::PanelLayout& l = Layout();
        EXPECT_TRUE(l.cards.empty()) << "no empty cards";
        EXPECT_EQ(l.state.text, c.state);
        // The sentence must fit its line whole, without being shortened.
        EXPECT_FALSE(l.state.cut);
        EXPECT_TRUE(In(f, IsDark, l.state.box).found());
        EXPECT_FALSE(l.advice.shown() || l.now.shown() || l.warning.shown() || l.credit.shown());
        EXPECT_EQ(l.webLink.shown(), c.webLink);
        // The area that takes the click must come and go with the link, or an invisible spot would
        // still open a page.
        EXPECT_EQ(IsRectEmpty(&l.webArea) == FALSE, c.webLink);
        EXPECT_EQ(WindowText(panel_->hwnd()), c.state);
    }
    // A stored forecast of today shows, whatever the last update's failure.
    ShowForecast(SampleForecast(), UpdateFailure::kNoConnection);
    Draw();
    EXPECT_EQ(Layout().cards.size(), 3u);
    EXPECT_FALSE(Layout().state.shown());
}

// No city set and no usable location reply: with a forecast still shown, the
// location line says so, beside the link that opens the location pickers;
// without one, the line that stands for the forecast does, and the location
// line is empty.
TEST_F(Panel, SaysSoWhenThereIsNoLocation) {
    // Returns the text by value, so it stays valid after the next drawing. A location takes effect
    // on the panel with the drawing that follows it.
    auto shown = [&](const weather::LocationInfo& where) {
        weather::SetLocation(where);
        Draw();
        return Layout().location.text;
    };
    ShowForecast(SampleForecast());
    weather::LocationInfo unknown;
    EXPECT_EQ(shown(unknown), L"") << "before any update: nothing to say";
    // Separates "asked, but the reply was of no use" from "not asked yet"; both have no place, but
    // only the first is worth a message.
    unknown.replyUnusable = true;
    EXPECT_EQ(shown(unknown), L"未能确定所在地，请点“地理位置”设置");
    EXPECT_FALSE(Layout().location.cut) << "the whole sentence";
    EXPECT_LT(Layout().location.box.right, Layout().locationLink.box.left) << "clear of the link";
    Save(Draw(), TestName());
    weather::LocationInfo user = SampleLocation();
    user.replyUnusable = true;  // a city of the user's own is a location
    EXPECT_EQ(shown(user), L"北京北京海淀      中国");
    weather::LocationInfo detected;
    // A detected place is shown as it came, followed by six spaces and the first field, just as
    // the joined names of a chosen place are.
    detected.detectedPlace = L"广东广州";
    detected.firstField = L"61.140.93.216";
    EXPECT_EQ(shown(detected), L"广东广州      61.140.93.216");

    // With no forecast, the same sentence stands on the state line, so the location line stays
    // empty instead of repeating it.
    ShowForecast({}, weather::UpdateFailure::kNoPlace);
    EXPECT_EQ(shown(unknown), L"") << "said once, on the line of the forecast";
    EXPECT_EQ(Layout().state.text, L"未能确定所在地，请点“地理位置”设置");
}

// The panel in the look of the user's apps: a change shows at once, the dark
// card and its colours for every text.
TEST_F(Panel, FollowsTheAppsThemeAtOnce) {
    ThemeValue apps(ThemeValue::kApps);
    ShowShippedIconsForecast();
    panel_->Show();
    // Dark, light and dark again, so the change is seen in both directions whatever the look was
    // at the start.
    for (const bool dark : {true, false, true}) {
        // The value says whether apps use the light look: 0 is dark, 1 is light.
        apps.Set(dark ? 0 : 1);
        const int before = g_frameCount;
        ThemeValue::Announce(panel_->hwnd());
        EXPECT_EQ(panel_->dark(), dark);
        EXPECT_EQ(g_frameCount, before + 1) << "drawn again at once";
        // Reads the frame that the announcement produced. Calling Draw here would send a tick and
        // hide a panel that had not redrawn by itself.
        const Frame f = g_lastFrame;
        Save(f, dark ? L"docs-panel-dark" : TestName() + L"-light");
        const panel::PanelPalette& p = panel::PanelColours(dark);
        const panel::PanelLayout& l = Layout();
        // A point in the left margin halfway between the band and the first divider, where the
        // card's surface lies bare.
        const std::uint32_t surface = f.rgb.At(5, (l.bandBottom + l.dividers[0]) / 2);
        // A COLORREF keeps red in its lowest byte, the frame keeps it in the third, so the
        // channels are put in the frame's order before comparing.
        EXPECT_EQ(surface, static_cast<std::uint32_t>((GetRValue(p.surface) << 16) | (GetGValue(p.surface) << 8) |
                                                      GetBValue(p.surface)))
            << (dark ? "dark" : "light");
        const Extent text = In(
            f, [&](std::uint32_t c) { return dark ? Red(c) > 200 : Red(c) < 90; }, l.advice.box);
        EXPECT_TRUE(text.found()) << "the advice in the look's text colour";
        EXPECT_EQ(f.Alpha(0, 0), 0) << "round corners";
    }
    // Other settings leave it as it is.
    const int before = g_frameCount;
    // The same message about another setting: the panel must not redraw, so it has to look at what
    // has changed and not just at the message.
    SendMessageW(panel_->hwnd(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(g_frameCount, before);
    panel_->Hide();
}

// Today's 宜 and 忌 on a line of their own only when the setting asks for them:
// cut to fit with "…", both lists whole in the tooltip.
TEST_F(Panel, ShowsTodaysAlmanacOnlyWhenAskedTo) {
    ShowShippedIconsForecast();
    Draw();
    // A copy, to compare the height with and without the line.
    const panel::PanelLayout off = Layout();
    EXPECT_FALSE(off.almanac.shown());
    panel_->ShowAlmanac(true);
    const Frame on = Draw();
    Save(on, L"docs-panel-almanac");
    const panel::PanelLayout& l = Layout();
    ASSERT_TRUE(l.almanac.shown());
    const core::LocalTime now = core::SystemClock().Now();
    const core::DayAlmanac day = core::AlmanacOn(now.year, now.month, now.day);
    // "宜 …  忌 …", each list whole or its beginning and "…".
    const std::wstring good = L"宜 " + core::ActivitiesText(day.good), bad = L"忌 " + core::ActivitiesText(day.bad);
    const std::wstring& text = l.almanac.text;
    // badMark is the index at which the 忌 part begins. It is checked first, because two spaces
    // precede it and the substr calls below count back from it.
    ASSERT_GE(l.badMark, 2u);
    ASSERT_LT(l.badMark, text.size());
    EXPECT_EQ(text.substr(l.badMark - 2, 2), L"  ");
    const std::wstring shownGood = text.substr(0, l.badMark - 2), shownBad = text.substr(l.badMark);
    // A part shown whole needs no further check. A shortened one must end in "…", and what stands
    // before that must be the beginning of the full list.
    for (const auto& [shown, whole] : {std::pair{shownGood, good}, std::pair{shownBad, bad}}) {
        if (shown == whole) continue;
        ASSERT_EQ(shown.back(), L'…') << Utf8(shown);
        EXPECT_EQ(whole.compare(0, shown.size() - 1, shown, 0, shown.size() - 1), 0) << Utf8(shown);
        EXPECT_TRUE(l.almanac.cut);
    }
    // The mark, a space and "…" make three characters, so more than four leaves at least two of
    // the list itself: a long 宜 list must not push 忌 out.
    EXPECT_GT(shownBad.size(), 4u) << "忌 has room of its own: " << Utf8(text);
    EXPECT_EQ(TipAt(panel_->hwnd(), Middle(l.almanac.box)),
              L"宜：" + core::ActivitiesText(day.good) + L"\n忌：" + core::ActivitiesText(day.bad));
    EXPECT_GT(l.almanac.box.top, l.advice.box.bottom) << "below the advice";
    EXPECT_TRUE(In(on, IsDark, l.almanac.box).found());
    EXPECT_GT(l.height, off.height) << "a line of its own";
    panel_->ShowAlmanac(false);
    Draw();
    // Switching it off must also give back the height, not just hide the text.
    EXPECT_FALSE(Layout().almanac.shown());
    EXPECT_EQ(Layout().height, off.height);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Declared first, so COM is released last, after GDI+ has been shut down.
    const win::ComInit com = win::InitializeCom();
    // The tooltip class belongs to this group and must be registered before the panel creates its
    // tooltip.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    // Takes over the token and ends GDI+ when main returns, by which time the tests have destroyed
    // their panels and images.
    const win::gdip::Session gdiplus(token);
    // Both patches are in place before the first test, since the fixture requires them and a panel
    // may draw from the moment it exists.
    g_layeredPatch =
        std::make_unique<ImportPatch>("user32.dll", "UpdateLayeredWindow", reinterpret_cast<void*>(&RecordLayered));
    g_shellPatch =
        std::make_unique<ImportPatch>("shell32.dll", "ShellExecuteW", reinterpret_cast<void*>(&RecordShellExecute));
    // The result is kept so that the patches can be removed here, in main, and not during the
    // destruction of global objects.
    const int result = RUN_ALL_TESTS();
    g_shellPatch.reset();
    g_layeredPatch.reset();
    return result;
}
