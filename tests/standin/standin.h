// A stand-in for the shell's taskbars: the windows, behaviours and messages
// that the clock takeover and the clock windows rely on, plus a control
// channel for tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace standin {

enum class Edge { kBottom, kTop, kLeft, kRight };

// The primary taskbar's look: the classic one with a TrayClockWClass clock,
// or Windows 11's, whose clock is drawn inside a composition bridge window.
enum class Layout { kClassic, kWin11 };

// What a secondary taskbar shows as the shell's own clock: Windows 10's
// "ClockButton" child, Windows 11's drawing inside its bridge, or nothing.
enum class SecondaryClock { kButton, kBridge, kNone };

struct SecondarySpec {
    int monitor = 1;  // 0 is the primary monitor, then the others as the system lists them
    Edge edge = Edge::kBottom;
    int thickness = 0;  // 0: the default of its look
    SecondaryClock clock = SecondaryClock::kButton;
};

struct Options {
    Edge edge = Edge::kBottom;
    int thickness = 0;  // 0: 40 px horizontal, 62 px vertical (48 for Windows 11)
    bool withNotifyArea = true;
    bool withClock = true;
    bool eagerLayout = false;  // lay out at once when asked, as the real shell does
    bool light = false;        // a light taskbar, as with "SystemUsesLightTheme" = 1
    bool busy = false;         // its thread sends itself 30 messages a second, as a busy shell's does
    Layout layout = Layout::kClassic;
    std::vector<SecondarySpec> secondaries;
    DWORD waitForPid = 0;      // a restart waits for its predecessor to end
    std::wstring commandLine;  // to start the next copy with
};

bool ParseOptions(int argc, wchar_t** argv, Options& options);
bool ParseEdge(const std::wstring& text, Edge& edge);
// "monitor=1,edge=left,thickness=80,clock=button|bridge|none", any subset.
bool ParseSecondary(const std::wstring& text, SecondarySpec& spec);

// Posted to a taskbar by the "stall" command: its thread sleeps wParam ms.
constexpr UINT kStallMessage = WM_APP + 7;
long HookLibraryCount(const char* name);

// WM_COPYDATA code of a control command sent to "Shell_TrayWnd".
constexpr ULONG_PTR kControlCode = 0x53544E44;  // 'STND'

// A rectangle as one command result: four signed 16-bit fields.
inline LRESULT PackRect(const RECT& r) {
    auto field = [](LONG v, int shift) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))) << shift;
    };
    return static_cast<LRESULT>(field(r.left, 0) | field(r.top, 16) | field(r.right, 32) | field(r.bottom, 48));
}
inline RECT UnpackRect(LRESULT packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    auto field = [bits](int shift) { return static_cast<LONG>(static_cast<std::int16_t>((bits >> shift) & 0xFFFF)); };
    return RECT{field(0), field(16), field(32), field(48)};
}

// bar_geometry.cpp ---------------------------------------------------------

// The screen rectangle of monitor `index` (0: the primary one).
bool MonitorRect(int index, RECT& rect);
bool IsHorizontal(Edge edge);
// A bar of `thickness` along `edge` of `monitor`, pushed `pushedOut` pixels
// past that edge (an auto-hidden bar).
RECT EdgeRect(const RECT& monitor, Edge edge, int thickness, int pushedOut = 0);

// Wine raises none of the win events that moving, showing, hiding, raising
// and destroying windows raise on Windows; there the stand-in raises them
// itself, as the system would, so whoever watches the shell sees them.
void RaiseWindowEvent(DWORD event, HWND hwnd);
// While quiet, it raises none: a shell that moves its bars without a word,
// as Wine's own explorer does (the control command "quiet").
void SetQuiet(bool quiet);
// Moves a window (a child: in its parent's client coordinates) and raises the
// location change when it moved.
void MoveWindowTold(HWND hwnd, int x, int y, int width, int height, bool repaint);
void ShowWindowTold(HWND hwnd, bool show);
void DestroyWindowTold(HWND hwnd);

void FillSolid(HDC dc, const RECT& r, COLORREF colour);
// A length of the Windows 10 and 11 looks at 96 DPI, at the screen's DPI:
// those shells lay their bars out, their icons and their clock, scaled.
int LookScaled(int pixels);
// The window procedure of a window that draws all of itself with `paint`,
// off screen first so that nothing flickers; with `everySecond`, again once a
// second (a clock). Everything else goes to DefWindowProcW.
using PaintFn = void (*)(HWND hwnd, HDC dc, const RECT& client);
LRESULT SelfPainting(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, PaintFn paint, bool everySecond);
bool RegisterClassOnce(const wchar_t* name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr);

// The background of the Windows 10 and 11 looks: a gradient across the bar's
// thickness, `at` pixels from its top (a horizontal bar) or left (a vertical
// one), from a darker shade of `tint` to `tint` itself; the same all along
// the bar.
COLORREF ModernBackgroundAt(int at, int thickness, COLORREF tint);
constexpr COLORREF kDefaultTint = RGB(40, 60, 84);
void PaintModernBackground(HDC dc, const RECT& client, bool horizontal, COLORREF tint, POINT offsetInBar = {0, 0},
                           int barThickness = 0);

// shell_clock.cpp ----------------------------------------------------------

// The shell's own clock: yellow "HH:MM" on the background.
LRESULT CALLBACK ShellClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
constexpr COLORREF kShellClockColour = RGB(255, 220, 0);

// The clock of the Windows 10 and 11 looks: the time above the date, yellow
// as the classic one, as the system formats them, in the icon-title font.
struct ModernClockTexts {
    std::wstring time;
    std::wstring date;
};
ModernClockTexts CurrentClockTexts();
HFONT ModernClockFont();
// The room the two lines need, padding included.
SIZE ModernClockSize(bool horizontal, int thickness);
void DrawModernClock(HDC dc, const RECT& box);
constexpr int kModernClockPadding = 8;  // left and right of the texts, at 96 DPI
constexpr int kShowDesktopStrip = 12;   // Windows 11's show-desktop strip at the far end, at 96 DPI
// The "ClockButton" of a Windows 10 secondary taskbar.
LRESULT CALLBACK ClockButtonProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// bars ---------------------------------------------------------------------

// One taskbar window of the stand-in shell: where it sits and what the
// commands do to it.
class Bar {
public:
    // `win11Look`: 48 px thick by default when horizontal, not 40, and
    // scaled with the screen's DPI, as Windows 11's bar.
    Bar(int monitor, Edge edge, int thickness, bool win11Look);
    virtual ~Bar() = default;
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    virtual bool Create() = 0;
    // Places the bar and lays its children out.
    virtual void Layout() = 0;
    // The screen rectangle of the shell's own clock; empty when it has none.
    virtual RECT ShellClockRect() const = 0;

    HWND window() const { return window_; }
    bool horizontal() const { return IsHorizontal(edge_); }
    Edge edge() const { return edge_; }
    int thickness() const;
    COLORREF tint() const { return tint_; }
    int monitor() const { return monitor_; }

    void MoveTo(Edge edge, int thickness);
    // Auto-hide: slides away until 2 px remain on the monitor, or back.
    void Slide(bool away);
    void SetTint(COLORREF tint);
    // A tray icon of `colour` in the show-desktop strip beside the clock, as
    // some shells put their notification badge there; CLR_INVALID: none.
    void SetStripIcon(COLORREF colour);
    COLORREF stripIcon() const { return stripIcon_; }
    // To the front and the foreground, as a click on it makes it.
    void Front();
    // Under a full-screen window on its monitor, or back on top.
    void SetRude(bool underFullScreen);

protected:
    // The screen rectangle of the clock window `button`, or of the clock
    // `bridge` draws; empty with neither.
    RECT ClockRectOf(HWND button, HWND bridge) const;
    // The bar's screen rectangle now; false when its monitor is gone.
    bool PlacedRect(RECT& rect) const;
    // Moves the bar window to its place; with `insertAfter`, also in the
    // z-order (below every topmost window while under a full-screen one).
    void PlaceWindow(HWND insertAfter = nullptr);

    HWND window_ = nullptr;
    int monitor_;
    Edge edge_;
    int thickness_;  // 0: the look's default
    bool win11Look_;
    int pushedOut_ = 0;
    bool underFullScreen_ = false;
    COLORREF tint_ = kDefaultTint;
    COLORREF stripIcon_ = CLR_INVALID;
};

// The bridge window of the Windows 11 look: it draws the whole bar, task
// buttons, tray icons, the clock and the show-desktop strip.
constexpr const wchar_t* kBridgeClass = L"Windows.UI.Composition.DesktopWindowContentBridge";
bool RegisterBridge();
HWND CreateBridge(Bar& bar);
// bridge_automation.cpp: the bridge's element tree for UI Automation clients.
bool AnswersAutomation(UINT msg, LPARAM lParam);
LRESULT AnswerAutomation(HWND bridge, WPARAM wParam, LPARAM lParam);
long AutomationAnswers(HWND bridge);  // how many times `bridge` has answered UI Automation
// Where the bridge draws the clock, in the bar's client coordinates.
RECT BridgeClockRect(const Bar& bar, const RECT& client);

// The primary taskbar, "Shell_TrayWnd". It also carries the control channel.
class Taskbar : public Bar {
public:
    explicit Taskbar(const Options& options);
    ~Taskbar() override;
    bool Create() override;
    void Layout() override;
    RECT ShellClockRect() const override;
    // Runs one control command line ("save C:\x.bmp; hide"); returns the
    // result of the last command.
    LRESULT Control(const std::wstring& commands);
    void EndSecondaries();

    HWND taskbar() const { return window_; }
    HWND notifyArea() const { return notify_; }
    HWND clock() const { return clock_; }
    HWND bandBar() const { return bandBar_; }
    bool layingOut() const { return layingOut_; }
    const Options& options() const { return options_; }
    bool win11() const { return options_.layout == Layout::kWin11; }

private:
    void LayoutClassic(int bw, int bh);
    void LayoutWin11(int bw, int bh);
    LRESULT RunCommand(const std::wstring& verb, const std::wstring& argument);
    LRESULT RunBarCommand(Bar& bar, const std::wstring& verb, const std::wstring& argument, bool& known);
    // bench.cpp
    LRESULT RunBench(const std::wstring& verb, long n, const std::wstring& texts);
    bool SaveWindowPixels(HWND hwnd, const std::wstring& path);
    void Restart();
    Bar* Target();
    int AddSecondary(const SecondarySpec& spec);

    Options options_;
    HWND bandBar_ = nullptr;
    HWND notify_ = nullptr;
    HWND clock_ = nullptr;
    HWND bridge_ = nullptr;
    bool layingOut_ = false;
    bool retired_ = false;  // laid out below other taskbars, so FindWindow meets those first
    LRESULT lastSizeAnswer_ = 0;
    std::vector<std::unique_ptr<Bar>> secondaries_;  // a removed one leaves an empty slot
    int target_ = 0;                                 // of the commands: 0 this bar, then the secondaries
};

// A taskbar of another monitor, "Shell_SecondaryTrayWnd".
class SecondaryTaskbar : public Bar {
public:
    explicit SecondaryTaskbar(const SecondarySpec& spec);
    ~SecondaryTaskbar() override;
    bool Create() override;
    void Layout() override;
    RECT ShellClockRect() const override;

private:
    SecondaryClock clock_;
    HWND bands_ = nullptr;
    HWND button_ = nullptr;
    HWND bridge_ = nullptr;
};

// The notification area's background: a dark vertical gradient, so tests can
// tell it from the clock's white text.
// A near-white one on a light taskbar, to tell it from dark text.
void PaintNotifyBackground(HDC dc, const RECT& client);
void SetLightBackground(bool light);
bool LightBackground();
COLORREF NotifyBackgroundAt(int y, int height);

// fullscreen.cpp: a window that covers one monitor, as a game or a video.
bool OpenFullScreen(int monitor, const std::vector<Bar*>& bars);
void CloseFullScreen(const std::vector<Bar*>& bars);
constexpr COLORREF kFullScreenColour = RGB(0, 230, 0);

// What the spy on the clock has seen of the records sent to it.
struct SpyRecord {
    long records = 0;
    long settingsRecords = 0;
    long weatherRecords = 0;
    int periodMs = -1;
    int direction = -1;
    int weatherFaceOn = -1;
    long withFlag[2] = {0, 0};  // settings records by their weather flag
    std::wstring format;
    long textSizeRecords = 0;
    int textSizePercent = -1;
    std::wstring weatherTexts;  // the last weather record's weather and temperature, a space between
};
bool InstallSpy(HWND clock);
// Forgets what the spy has seen so far.
void ResetSpy();
const SpyRecord& SpyLast();
bool IsSpyProcedure(LONG_PTR procedure);

// observers.cpp: hooks on the stand-in's own thread.
bool InstallEagerLayout(Taskbar& taskbar);
// Counts the timer messages and paints that reach the clock from now on.
bool StartCounting(Taskbar& taskbar);
long TimerCount(UINT_PTR id);
long PaintCount();

}  // namespace standin
