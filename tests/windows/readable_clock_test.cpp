// The clock readable and whole on any bar: the text colour from the
// background actually under the clock, that background from the bar itself,
// the face fitted to a thin bar; and the panel without a task button. The real
// program against the stand-in, on the classic bar (the taken-over clock) and
// the Windows 11 layout (the library's child clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "support/text_contrast.h"
#include "support/theme_value.h"
#include "support/tray_program.h"
#include "tests/standin/standin.h"

namespace {

using namespace testing_win;

bool IsDarkText(std::uint32_t p) { return Red(p) < 90 && Green(p) < 90 && Blue(p) < 90; }
// White text's own pixels: brighter than any light bar of the stand-in.
bool IsBrightest(std::uint32_t p) { return Red(p) > 250 && Green(p) > 250 && Blue(p) > 250; }
// The tray icon the stand-in draws in the show-desktop strip.
bool IsStripIcon(std::uint32_t p) { return Red(p) > 180 && Green(p) < 70 && Blue(p) < 70; }

struct BarCase {
    const wchar_t* name;
    const wchar_t* arguments;  // of the stand-in
    const wchar_t* commands;   // to the stand-in once the clock is ours
    bool darkText;
};

class ReadableClock : public TrayProgram, public ::testing::WithParamInterface<BarCase> {
protected:
    // The window that shows the clock now: the taken-over clock on the
    // classic bar, the library's child clock (or a fallback window of the
    // program) over the shell's clock on the Windows 11 layout. Null until
    // the clock there is ours.
    HWND ClockWindow(DWORD pid) {
        const RECT shell = standin::UnpackRect(standin_->Control(L"shell-clock-rect"));
        const HWND at = WindowFromPoint({(shell.left + shell.right) / 2, (shell.top + shell.bottom) / 2});
        DWORD owner = 0;
        GetWindowThreadProcessId(at, &owner);
        wchar_t name[64] = {};
        GetClassNameW(at, name, 64);
        if (owner == pid || std::wstring(name) == kChildClockClass) return at;
        const bool taken = standin_->Control(L"own-clock") == 0 && standin_->Control(L"proc") != 0;
        return taken && at == reinterpret_cast<HWND>(standin_->Control(L"clock-window")) ? at : nullptr;
    }
};

// Text of the colour that reads on the bar, on a light one all of it 7:1 or
// more against the bar, drawn whole (no edge of the clock cuts it), on the
// bar's own background (never an icon's).
TEST_P(ReadableClock, TextReadsWholeOnTheBarsOwnBackground) {
    const BarCase& c = GetParam();
    ThemeValue theme;
    theme.Remove();
    ASSERT_TRUE(StartTaskbarAndProgram(c.arguments));
    RavloProcess& ravlo = *ravlo_;
    standin_->Control(c.commands);
    bool (*text)(std::uint32_t) = c.darkText ? &IsDarkText : &IsWhite;
    // What is wrong with the clock on screen now; empty when nothing is.
    const auto fault = [&]() -> std::string {
        const HWND clock = ClockWindow(ravlo.pid());
        RECT r{};
        if (!clock || !GetWindowRect(clock, &r)) return "the clock is not ours yet";
        const Image shot = CaptureScreen(r, OutputPath(TestName() + L".bmp"));
        if (shot.empty() || Find(shot, IsYellow).found()) return "the shell's own clock shows";
        const Extent ink = Find(shot, text);
        if (!ink.found()) return c.darkText ? "no dark text" : "no white text";
        if (c.darkText && Find(shot, IsBrightest).found()) return "white text on the light bar";
        if (c.darkText) {
            const TextContrast contrast = ContrastOfText(shot, 7.0);
            if (contrast.below)
                return std::to_string(contrast.below) + " of " + std::to_string(contrast.text) +
                       " text pixels under 7:1 against the light bar (the lowest " + std::to_string(contrast.lowest) +
                       ":1)";
        }
        if (ink.top == 0 || ink.bottom == shot.height - 1) return "the text touches the top or bottom: cut";
        if (ink.right == shot.width - 1) return "the text cut at the right";
        if (Find(shot, IsStripIcon).found()) return "a tray icon's colour in the clock";
        return {};
    };
    std::string last;
    EXPECT_TRUE(PumpUntil([&] { return (last = fault()).empty(); }, kWait)) << last;
    // What the user sees at the bar's far end.
    RECT bar = standin::UnpackRect(standin_->Control(L"bar-rect"));
    bar.left = std::max<LONG>(bar.left, bar.right - 360);
    CaptureScreen(bar, OutputPath(TestName() + L"-bar.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ReadableClock,
    ::testing::Values(BarCase{L"ClassicDark", L"", L"", false},
                      BarCase{L"ClassicLightWithoutThemeValue", L"--light", L"", true},
                      BarCase{L"Win11LightWithoutThemeValue", L"--layout win11", L"colour E8ECF0 none", true},
                      BarCase{L"Win11IconInTheStrip", L"--layout win11", L"strip-icon C82828", false},
                      BarCase{L"Win11LightIconInTheStrip", L"--layout win11", L"colour E8ECF0 none; strip-icon C82828",
                              true},
                      BarCase{L"Classic20px", L"--thickness 20", L"", false},
                      BarCase{L"Win11At20px", L"--layout win11 --thickness 20", L"", false},
                      BarCase{L"ClassicLight20px", L"--light --thickness 20", L"", true},
                      // Narrower than the face at its chosen size: drawn smaller to fit.
                      BarCase{L"Win11VerticalNarrow", L"--layout win11 --edge left --thickness 112", L"", false}),
    [](const ::testing::TestParamInfo<BarCase>& param) {
        return std::string(param.param.name, param.param.name + wcslen(param.param.name));
    });

class Panel : public TrayProgram {};

// No shell gives the panel a task button: it is owned, by a hidden tool
// window of its own, and no window of the program is one that gets a button.
TEST_F(Panel, IsOwnedAndNoWindowGetsATaskButton) {
    ASSERT_TRUE(StartTaskbarAndProgram());
    RavloProcess& ravlo = *ravlo_;
    const HWND main = main_;
    HWND panel = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (panel = FindWindowOf(ravlo.pid(), kPanelClass)) != nullptr; }, kWait));
    const HWND owner = GetWindow(panel, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_TRUE(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_NE(owner, main);
    // The dialogs exist too by now.
    ASSERT_TRUE(PumpUntil([&] { return FindWindowOf(ravlo.pid(), L"#32770") != nullptr; }, kWait));
    int windows = 0;
    std::string withButton;
    for (const HWND w : TopLevelWindowsOf(ravlo.pid())) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        // The system's own input-method window of each thread never shows.
        if (std::wstring(name) == L"IME") continue;
        ++windows;
        const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
        // What a taskbar shows a button for: an unowned window that is no
        // tool window, or any that asks for one.
        if ((ex & WS_EX_APPWINDOW) || (!GetWindow(w, GW_OWNER) && !(ex & WS_EX_TOOLWINDOW)))
            withButton += std::string(name, name + wcslen(name)) + " ";
    }
    EXPECT_GE(windows, 2);
    EXPECT_EQ(withButton, "") << "windows with a task button";
}

}  // namespace
