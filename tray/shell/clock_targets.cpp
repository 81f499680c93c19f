#include "shell/clock_targets.h"

#include "protocol/clock_messages.h"

namespace shell {
namespace {

constexpr UINT kClockSendTimeoutMs = 5000;

}  // namespace

void ClockTargets::SetTaken(HWND clock) { taken_ = clock; }

std::vector<HWND> ClockTargets::All() const {
    std::vector<HWND> all = windows_.Windows();
    if (taken_) all.push_back(taken_);
    return all;
}

void SendRecordTo(HWND clock, HWND from, ULONG_PTR code, const void* record, DWORD bytes) {
    COPYDATASTRUCT data{code, bytes, const_cast<void*>(record)};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(clock, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockSendTimeoutMs, &ignored);
}

void ClockTargets::Send(HWND from, ULONG_PTR code, const void* record, DWORD bytes) const {
    for (const HWND clock : All()) SendRecordTo(clock, from, code, record, bytes);
}

void ClockTargets::Refresh() const {
    // The shell's own repaint message, which our clocks answer as its clock does.
    for (const HWND clock : All()) PostMessageW(clock, WMU_CLOCKREFRESH, 0, 0);
}

}  // namespace shell
