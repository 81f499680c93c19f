#include "win/trace.h"

#include <windows.h>

#include "protocol/product_names.h"

namespace trace {
namespace {

constexpr int kLineCapacity = 512;

// Appends `text` at `at`, never past the last slot; returns the new end.
int Append(wchar_t* line, int capacity, int at, const wchar_t* text) noexcept {
    for (; text && *text && at < capacity - 1; ++text) line[at++] = *text;
    line[at] = L'\0';
    return at;
}

}  // namespace

bool SwitchedOn() noexcept {
    if (IsDebuggerPresent()) return true;
    DWORD value = 0;
    DWORD size = sizeof(value);
    return RegGetValueW(HKEY_CURRENT_USER, kRegistryKey, kTraceValue, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
               ERROR_SUCCESS &&
           value != 0;
}

bool Enabled() noexcept {
    static const bool enabled = SwitchedOn();
    return enabled;
}

void FormatLine(wchar_t* line, int capacity, const wchar_t* where, const wchar_t* what, unsigned long code) noexcept {
    if (!line || capacity <= 0) return;
    int at = Append(line, capacity, 0, kTraceName);
    at = Append(line, capacity, at, L" ");
    at = Append(line, capacity, at, where);
    at = Append(line, capacity, at, L": ");
    at = Append(line, capacity, at, what);
    if (code != 0) {
        // Hexadecimal, as Win32 errors and HRESULTs are looked up.
        wchar_t number[16] = L" (0x";
        int k = 4;
        bool started = false;
        for (int shift = 28; shift >= 0; shift -= 4) {
            const unsigned digit = (code >> shift) & 0xF;
            if (!digit && !started) continue;
            started = true;
            number[k++] = L"0123456789abcdef"[digit];
        }
        number[k++] = L')';
        number[k] = L'\0';
        at = Append(line, capacity, at, number);
    }
    Append(line, capacity, at, L"\n");
}

void Failure(const wchar_t* where, const wchar_t* what, unsigned long code) noexcept {
    if (!Enabled()) return;
    wchar_t line[kLineCapacity];
    FormatLine(line, kLineCapacity, where, what, code);
    OutputDebugStringW(line);
}

}  // namespace trace
