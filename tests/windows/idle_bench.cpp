// Timed harness of what the clock costs while nothing changes (run inside
// tests/weather/weather_server.py): CPU time of the stand-in taskbar alone, of
// the stand-in with our clock and of Ravlo.exe over idle seconds, for the
// default format, a format with seconds and with the weather face switching;
// and the time from start to our first painted clock against a program that
// shows one window. Prints a table.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/forecast_store.h"
#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "support/bmp.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/weather_server.h"
#include "weather/record_dates.h"

using namespace testing_win;

namespace {

double Seconds(FILETIME t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
}

// Kernel and user time of the process's living threads: under Wine the times
// of another process come only thread by thread.
double CpuSeconds(DWORD pid) {
    win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot || snapshot.get() == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    double total = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != pid) continue;
        win::Handle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID));
        FILETIME created, exited, kernel, user;
        if (thread && GetThreadTimes(thread.get(), &created, &exited, &kernel, &user))
            total += Seconds(kernel) + Seconds(user);
    }
    return total;
}

// Percent of one core each process used over `seconds` of doing nothing here.
std::vector<double> IdleLoad(const std::vector<DWORD>& pids, int seconds) {
    std::vector<double> before;
    for (DWORD pid : pids) before.push_back(CpuSeconds(pid));
    const ULONGLONG start = GetTickCount64();
    Sleep(static_cast<DWORD>(seconds) * 1000);
    const double elapsed = static_cast<double>(GetTickCount64() - start) / 1000.0;
    std::vector<double> load;
    for (std::size_t i = 0; i < pids.size(); ++i) load.push_back(100.0 * (CpuSeconds(pids[i]) - before[i]) / elapsed);
    return load;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double MillisecondsSince(LARGE_INTEGER from) {
    LARGE_INTEGER now, f;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(now.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

struct Config {
    const char* what;
    const char* settings;  // Horalu.xml, or null for a first start
};

class Bench {
public:
    explicit Bench(const WeatherServer& server) : server_(server) {
        root_ = FreshFolder(L"bench-idle");
        program_ = MakeProgramFolder(L"bench-idle\\app");
        server_.Put(L"/idle/ipaddress", Encode(L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");", 936));
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", server_.Url(L"/idle").c_str());
        SetEnvironmentVariableW(L"RAVLO_LIVE", server_.Url(L"/live/liaocheng/weather_index/").c_str());
    }

    // A configuration folder of its own, with today's weather on file so the
    // clock has it at once.
    void Prepare(const Config& config, int n) {
        const std::wstring appData = root_ + L"\\AppData" + std::to_wstring(n);
        CreateDirectoryW(appData.c_str(), nullptr);
        CreateDirectoryW((appData + L"\\Ravlo").c_str(), nullptr);
        const std::wstring folder = appData + L"\\" + kDataFolderName + L"\\" + kConfigFolderName;
        CreateDirectoryW(folder.c_str(), nullptr);
        SetAppDataFolder(appData);
        if (config.settings) WriteTextFile(folder + L"\\" + kSettingsFile, config.settings);
        const std::wstring today = weather::RecordDate(weather::CurrentLocalTime(), 0);
        WriteTextFile(folder + L"\\" + kWeatherFile,
                      Encode(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><WeatherList><Weather1 Date=\"" + today +
                                 L"\" Temp=\"20℃~12℃\" Weather=\"晴\" Image=\"0\" Wind=\"微风\"/></WeatherList>",
                             CP_UTF8));
    }

    // Ravlo started; the time until the clock is ours, in ms (negative:
    // never). With `painted`, also until our face is on the screen: the
    // white of its text in the notification area, where the stand-in's own
    // clock is yellow on a dark ground.
    double StartRavlo(const StandinProcess& standin, double* painted = nullptr) {
        const auto oursShown = [&] {
            RECT area{};
            GetWindowRect(standin.notifyArea(), &area);
            return Find(GrabScreen(area), IsWhite).found();
        };
        if (painted) {
            *painted = -1;
            // The shell's own clock again after the last run.
            for (int i = 0; i < 200 && oursShown(); ++i) Sleep(10);
        }
        LARGE_INTEGER from;
        QueryPerformanceCounter(&from);
        ravlo_ = std::make_unique<RavloProcess>(program_);
        double taken = -1;
        while (ravlo_->started() && MillisecondsSince(from) < 10000) {
            if (taken < 0 && standin.Control(L"own-clock") == 0) taken = MillisecondsSince(from);
            if (painted && *painted < 0 && oursShown()) *painted = MillisecondsSince(from);
            if (taken >= 0 && (!painted || *painted >= 0)) return taken;
            Sleep(1);
        }
        return painted ? -1 : taken;
    }

    void StopRavlo() {
        if (!ravlo_) return;
        PostMessageW(FindWindowOf(ravlo_->pid(), kMainWindowClass), WM_CLOSE, 0, 0);
        if (!ravlo_->WaitForExit(5000)) ravlo_->Kill();
        ravlo_.reset();
    }

    DWORD ravloPid() const { return ravlo_ ? ravlo_->pid() : 0; }

    // Ravlo started on taskbars it shows clock windows of its own on; how
    // many of them came within the time.
    // The library's child clocks inside the stand-in's taskbars (or, where a
    // taskbar got none, the program's own clock windows), once `wanted` show.
    int StartRavloWithClockWindows(int wanted) {
        ravlo_ = std::make_unique<RavloProcess>(program_);
        struct Count {
            DWORD pid;
            int windows;
        } count{ravlo_->pid(), 0};
        for (int tries = 0; tries < 100 && count.windows < wanted; ++tries) {
            Sleep(100);
            count.windows = 0;
            EnumWindows(
                [](HWND hwnd, LPARAM param) -> BOOL {
                    auto* c = reinterpret_cast<Count*>(param);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(hwnd, &pid);
                    wchar_t cls[64] = {};
                    GetClassNameW(hwnd, cls, 64);
                    const std::wstring name(cls);
                    if (pid == c->pid && name == kFallbackClockClass && IsWindowVisible(hwnd)) ++c->windows;
                    if (name == L"Shell_TrayWnd" || name == L"Shell_SecondaryTrayWnd") {
                        const HWND child = FindWindowExW(hwnd, nullptr, kChildClockClass, nullptr);
                        if (child && IsWindowVisible(child)) ++c->windows;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&count));
        }
        return count.windows;
    }

    static double StartOneWindow() {
        LARGE_INTEGER from;
        QueryPerformanceCounter(&from);
        DWORD pid = 0;
        win::Handle process(LaunchProcess(L"\"" + WinPath(RAVLO_ONE_WINDOW_EXE) + L"\"", &pid));
        double ms = -1;
        while (process && MillisecondsSince(from) < 10000) {
            const HWND window = FindWindowOf(pid, L"RavloBenchOneWindow");
            if (window && IsWindowVisible(window)) {
                ms = MillisecondsSince(from);
                break;
            }
            Sleep(1);
        }
        if (process) {
            TerminateProcess(process.get(), 0);
            WaitForSingleObject(process.get(), 5000);
        }
        return ms;
    }

private:
    const WeatherServer& server_;
    std::wstring root_, program_;
    std::unique_ptr<RavloProcess> ravlo_;
};

}  // namespace

int main(int argc, char** argv) {
    bool quick = false, twoTaskbars = false, startOnly = false;
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::string(argv[i]) == "--quick";
        // The start table alone (seven starts, no idle rows).
        startOnly = startOnly || std::string(argv[i]) == "--start";
        // On a display with two monitors (scripts/two-monitors): the program's
        // own clock windows on a Windows 11 taskbar and a second monitor's.
        twoTaskbars = twoTaskbars || std::string(argv[i]) == "--two-taskbars";
    }
    const int seconds = quick ? 2 : 60;
    const WeatherServer server;
    if (!server.running()) {
        std::fprintf(stderr, "idle_bench: run it through tests/weather/weather_server.py\n");
        return 1;
    }
    Bench bench(server);
    auto classic = std::make_unique<StandinProcess>();
    const StandinProcess& standin = *classic;
    if (!standin.started()) {
        std::fprintf(stderr, "idle_bench: no stand-in taskbar\n");
        return 1;
    }
    Sleep(1000);
    const double alone = startOnly ? 0 : IdleLoad({standin.pid()}, seconds)[0];

    const Config configs[] = {
        {"default format", nullptr},
        {"format with seconds",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><Horalu><DateFormat FormatString=\"yyyy-mm-dd HH:ff:ss\" "
         "FormatIndex=\"-1\"/></Horalu>"},
        {"weather face switching",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><Horalu><ShowSwitch Show=\"true\"/></Horalu>"},
    };
    if (!startOnly) {
        std::printf("| idle, %d s, %% of one core (Wine, stand-in taskbar) | stand-in | Ravlo.exe |\n|---|---|---|\n",
                    seconds);
        std::printf("| the stand-in alone, its own clock | %.3f | - |\n", alone);
    }
    int failures = 0, n = 0;
    for (const Config& config : configs) {
        if (startOnly) break;
        bench.Prepare(config, n++);
        if (bench.StartRavlo(standin) < 0) {
            std::fprintf(stderr, "idle_bench: %s: the clock was not taken over\n", config.what);
            ++failures;
            bench.StopRavlo();
            continue;
        }
        Sleep(quick ? 1000 : 8000);  // the first weather update comes and goes
        const std::vector<double> load = IdleLoad({standin.pid(), bench.ravloPid()}, seconds);
        std::printf("| %s | %.3f | %.3f |\n", config.what, load[0], load[1]);
        bench.StopRavlo();
    }

    // Start to takeover (the clock answers as ours) and to our first painted
    // clock; the yardstick's window shows.
    std::vector<double> takeover, painted, oneWindow;
    const int runs = quick ? 1 : 7;
    bench.Prepare(configs[0], n++);
    for (int i = 0; i < runs; ++i) {
        double paint = -1;
        const double ms = bench.StartRavlo(standin, &paint);
        bench.StopRavlo();
        if (ms < 0 || paint < 0) {
            ++failures;
        } else {
            takeover.push_back(ms);
            painted.push_back(paint);
        }
        oneWindow.push_back(Bench::StartOneWindow());
    }
    const double t = Median(takeover), p = Median(painted), o = Median(oneWindow);
    classic.reset();

    // A stand-in alone, then with our clock (`start` says whether it came):
    // the two rows, the second against the first.
    const auto aloneThenOurs = [&](const wchar_t* arguments, auto start, const char* aloneRow, const char* oursRow) {
        if (startOnly) return;
        StandinProcess shell(arguments);
        Sleep(1000);
        const double idleAlone = shell.started() ? IdleLoad({shell.pid()}, seconds)[0] : 0;
        bench.Prepare(configs[0], n++);
        if (!shell.started() || !start(shell)) {
            std::fprintf(stderr, "idle_bench: %s: our clock never came\n", oursRow);
            ++failures;
        } else {
            Sleep(quick ? 1000 : 8000);
            const std::vector<double> load = IdleLoad({shell.pid(), bench.ravloPid()}, seconds);
            std::printf("| %s | %.3f | - |\n", aloneRow, idleAlone);
            std::printf("| %s | %.3f (%.2f x alone) | %.3f |\n", oursRow, load[0],
                        idleAlone > 0 ? load[0] / idleAlone : 0, load[1]);
        }
        bench.StopRavlo();
    };
    // A shell whose thread is busy, 30 messages a second: with the hook gone
    // our clock adds nothing to each of them.
    aloneThenOurs(
        L"--busy", [&](const StandinProcess& shell) { return bench.StartRavlo(shell) >= 0; },
        "a busy stand-in alone (30 messages a second)", "the same with our clock, default format");
    if (twoTaskbars)
        aloneThenOurs(
            L"--layout win11 --secondary monitor=1",
            [&](const StandinProcess&) { return bench.StartRavloWithClockWindows(2) == 2; },
            "Windows 11 layout and a second taskbar, alone",
            "the same with the library's two child clocks, default format");

    std::printf("\n| start, median of %d | ms |\n|---|---|\n", runs);
    std::printf("| a program that shows one window | %.0f |\n", o);
    std::printf("| Ravlo.exe, start to takeover | %.0f (%.2f x) |\n", t, o > 0 ? t / o : 0);
    std::printf("| Ravlo.exe, start to its first painted clock | %.0f (%.2f x) |\n", p, o > 0 ? p / o : 0);
    return failures == 0 ? 0 : 1;
}
