// A listener on the clock, installed above whatever procedure the clock has
// (the takeover's): it records the WM_COPYDATA records that reach the clock,
// then passes every message on unchanged.
#include <cstring>
#include <cwchar>

#include "standin.h"

namespace standin {
namespace {

WNDPROC g_next = nullptr;
HWND g_spied = nullptr;
SpyRecord g_last;

LRESULT CALLBACK SpyProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data) {
            ++g_last.records;
            // The weather record: 20 UTF-16 units of temperature, then 50 of weather.
            if (data->dwData == 0 && data->lpData && data->cbData >= 140) {
                ++g_last.weatherRecords;
                const auto* texts = static_cast<const wchar_t*>(data->lpData);
                g_last.weatherTexts.assign(texts + 20, wcsnlen(texts + 20, 50));
                g_last.weatherTexts += L' ';
                g_last.weatherTexts.append(texts, wcsnlen(texts, 20));
            }
            // The text size record: one 32-bit per cent.
            if (data->dwData == 4 && data->lpData && data->cbData >= 4) {
                ++g_last.textSizeRecords;
                std::memcpy(&g_last.textSizePercent, data->lpData, 4);
            }
            // The settings record: 100 UTF-16 format units, then period, direction, flag.
            if (data->dwData == 1 && data->lpData && data->cbData >= 212) {
                const auto* bytes = static_cast<const unsigned char*>(data->lpData);
                ++g_last.settingsRecords;
                std::memcpy(&g_last.periodMs, bytes + 200, 4);
                std::memcpy(&g_last.direction, bytes + 204, 4);
                std::memcpy(&g_last.weatherFaceOn, bytes + 208, 4);
                if (g_last.weatherFaceOn == 0 || g_last.weatherFaceOn == 1) ++g_last.withFlag[g_last.weatherFaceOn];
                const auto* format = reinterpret_cast<const wchar_t*>(bytes);
                g_last.format.assign(format, wcsnlen(format, 100));
            }
        }
    }
    return CallWindowProcW(g_next, hwnd, msg, wParam, lParam);
}

}  // namespace

bool InstallSpy(HWND clock) {
    if (!clock) return false;
    // Installed and still on top (a restore puts the shell's procedure back).
    if (g_spied == clock && GetWindowLongPtrW(clock, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SpyProcedure))
        return true;
    g_last = SpyRecord{};
    g_spied = clock;
    g_next =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(clock, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpyProcedure)));
    return g_next != nullptr;
}

void ResetSpy() { g_last = SpyRecord{}; }

const SpyRecord& SpyLast() { return g_last; }

bool IsSpyProcedure(LONG_PTR procedure) { return procedure == reinterpret_cast<LONG_PTR>(&SpyProcedure); }

}  // namespace standin
