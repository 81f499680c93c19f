// Timed harness for the clock in the stand-in taskbar under Wine: one paint
// of the date face against a bare GDI paint of the same size, font and texts
// in the same process, one paint of the switching face in mid-scroll, one
// size answer, what any message to the taskbar's thread costs before and
// after the hook is installed, and the hook library's GDI object count
// across 10,000 paints. Prints a table; exits non-zero when a paint leaks.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/clock_format.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "support/pump.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/tray_stub.h"

using namespace testing_win;

namespace {

void SendSettings(HWND clock, HWND from, const wchar_t* format, int weatherOn) {
    ClockSettingsRecord r{};
    CopyToSlot(r.format, format);
    r.switchPeriodMs = 100000000;
    r.direction = 1;
    r.weatherFaceOn = weatherOn;
    SendRecord(clock, from, CLOCKDATA_SETTINGS, &r, sizeof(r));
}

double PerCall(const StandinProcess& standin, const std::wstring& command, long n, const wchar_t* setup = L"",
               const std::wstring& argument = L"") {
    const LRESULT us = standin.Control(std::wstring(setup) + L";" + command + L" " + std::to_wstring(n) + argument);
    return static_cast<double>(us) / static_cast<double>(n);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A send's cost is a fraction of a microsecond, and the machine drifts by as
// much between one batch and the next: the median of a few batches.
double SendCost(const StandinProcess& standin, long sends) {
    std::vector<double> batches;
    for (int i = 0; i < 5; ++i) batches.push_back(PerCall(standin, L"bench-send", sends / 5));
    return Median(batches);
}

}  // namespace

int main(int argc, char** argv) {
    // --quick: a short run that only shows the harness works.
    const long scale = argc > 1 && std::string(argv[1]) == "--quick" ? 20 : 1;
    HookLibrary hook;
    TrayStub tray;
    StandinProcess standin;
    if (!hook.HookStart || !standin.started()) {
        std::fprintf(stderr, "clock_bench: no hook library or stand-in\n");
        return 1;
    }
    const long sends = 100000 / scale;
    const double sendBefore = SendCost(standin, sends);
    if (hook.HookStart(tray.hwnd()) != 1 || !tray.WaitFor(MessageId(ClockMessage::kClockHandle), 5000)) {
        std::fprintf(stderr, "clock_bench: could not take the clock over\n");
        return 1;
    }
    const HWND clock = standin.clock();
    const std::wstring folder = FreshFolder(L"bench-icons");
    CreateDirectoryW((folder + L"\\resources").c_str(), nullptr);
    WriteSolidPng(folder + L"\\resources\\1.png", 50, 0xFF3080FF);
    ClockFolderRecord f{};
    CopyToSlot(f.folder, folder + L"\\");
    SendRecord(clock, tray.hwnd(), CLOCKDATA_FOLDER, &f, sizeof(f));
    ClockWeatherRecord w{};
    CopyToSlot(w.temperature, L"25℃~18℃");
    CopyToSlot(w.weather, L"多云转晴");
    CopyToSlot(w.iconNumber, L"1");
    SendRecord(clock, tray.hwnd(), CLOCKDATA_WEATHER, &w, sizeof(w));

    const wchar_t* const format = L"yyyy-mm-dd  HH:ff\\nMD ddd";
    SendSettings(clock, tray.hwnd(), format, 0);
    PumpFor(100);
    const double sendAfter = SendCost(standin, sends);
    // What the program leaves once the library has answered: the clock runs
    // our procedure, and no hook of ours is on the thread.
    hook.HookRelease();
    const double sendOurs = SendCost(standin, sends);
    // The clock and its floor in turns, so both meet the same machine.
    const core::ClockFormat parsed = core::ParseClockFormat(format);
    const std::wstring texts = core::RenderClockLine(parsed.line1, parsed.tokens1) + L"|" +
                               core::RenderClockLine(parsed.line2, parsed.tokens2);
    double datePaint = 0, barePaint = 0;
    for (int round = 0; round < 4; ++round) {
        datePaint += PerCall(standin, L"bench-paint", 500 / scale) / 4;
        barePaint += PerCall(standin, L"bench-bare", 500 / scale, L"", L" " + texts) / 4;
    }
    const double size = PerCall(standin, L"bench-size", 20000 / scale);
    SendSettings(clock, tray.hwnd(), L"yyyy-mm-dd  HH:ff\\nMD ddd", 1);
    PumpFor(100);
    // Mid-scroll: both faces are drawn, the trailing one half in view.
    const double switchPaint = PerCall(standin, L"bench-paint", 2000 / scale, L"tick 2; tick 3 5");

    const LRESULT before = standin.Control(L"gdi");
    const std::wstring half = std::to_wstring(5000 / scale);
    standin.Control(L"bench-paint " + half + L"; tick 3 10; tick 2; tick 3 5; bench-paint " + half);
    const LRESULT after = standin.Control(L"gdi");

    hook.HookEnd();
    PumpFor(200);
    // Our clock against none in turns (taken over, the hook removed, given
    // back), so that both meet the same machine.
    std::vector<double> none, ours;
    for (int round = 0; round < 5; ++round) {
        none.push_back(PerCall(standin, L"bench-send", sends / 5));
        if (hook.HookStart(tray.hwnd()) != 1 || !tray.WaitFor(MessageId(ClockMessage::kClockHandle), 5000)) break;
        hook.HookRelease();
        PumpFor(100);
        ours.push_back(PerCall(standin, L"bench-send", sends / 5));
        hook.HookEnd();
        PumpFor(200);
    }
    const double floor = Median(none), sendOursInTurns = Median(ours);

    std::printf("| measurement (Wine, stand-in taskbar) | per call |\n|---|---|\n");
    std::printf("| paint, date face (two lines) | %.1f us |\n", datePaint);
    std::printf("| bare GDI paint, same size, font and texts | %.1f us |\n", barePaint);
    std::printf("| paint against the bare paint | %.2f x |\n", barePaint > 0 ? datePaint / barePaint : 0);
    std::printf("| paint, switching face mid-scroll (icon + texts) | %.1f us |\n", switchPaint);
    std::printf("| size answer (WMU_CLOCKSIZE) | %.1f us |\n", size);
    std::printf("| a message sent on the taskbar's thread, no clock of ours / the hook installed | %.2f / %.2f us |\n",
                sendBefore, sendAfter);
    std::printf("| the same with our clock running, the hook removed after the takeover | %.2f us |\n", sendOurs);
    std::printf("| in turns, five rounds: no clock of ours / ours, the hook removed | %.2f / %.2f us (%.2f x) |\n",
                floor, sendOursInTurns, floor > 0 ? sendOursInTurns / floor : 0);
    std::printf("| GDI objects held by the library, before / after %ld paints | %ld / %ld |\n", 10000 / scale,
                static_cast<long>(before), static_cast<long>(after));
    return before == after ? 0 : 1;
}
