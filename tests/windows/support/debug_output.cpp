#include "debug_output.h"

#include <cstring>

namespace testing_win {
namespace {

// The section: the writer's process id, then its text, terminated.
constexpr DWORD kSectionBytes = 4096;

}  // namespace

DebugOutput::DebugOutput() {
    // Each name must be new: a viewer that runs already owns the output.
    const auto create = [](win::Handle& slot, HANDLE made) {
        slot.reset(made);
        return slot && GetLastError() != ERROR_ALREADY_EXISTS;
    };
    if (!create(bufferReady_, CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")) ||
        !create(dataReady_, CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")) ||
        !create(section_,
                CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionBytes, L"DBWIN_BUFFER")) ||
        !create(stop_, CreateEventW(nullptr, TRUE, FALSE, nullptr)))
        return;
    view_ = MapViewOfFile(section_.get(), FILE_MAP_READ, 0, 0, kSectionBytes);
    if (!view_) return;
    started_ = true;
    listener_ = std::thread([this] { Listen(); });
}

DebugOutput::~DebugOutput() {
    if (stop_) SetEvent(stop_.get());
    if (listener_.joinable()) listener_.join();
    if (view_) UnmapViewOfFile(view_);
}

void DebugOutput::Listen() {
    const HANDLE waits[] = {dataReady_.get(), stop_.get()};
    for (;;) {
        SetEvent(bufferReady_.get());
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return;
        const auto* bytes = static_cast<const char*>(view_);
        Line line;
        std::memcpy(&line.pid, bytes, sizeof(line.pid));
        line.text.assign(bytes + sizeof(DWORD), strnlen(bytes + sizeof(DWORD), kSectionBytes - sizeof(DWORD)));
        const win::ExclusiveHold held = lock_.LockExclusive();
        lines_.push_back(std::move(line));
    }
}

std::vector<std::string> DebugOutput::LinesOf(DWORD pid) const {
    const win::SharedHold held = lock_.LockShared();
    std::vector<std::string> found;
    for (const Line& line : lines_)
        if (line.pid == pid) found.push_back(line.text);
    return found;
}

void SetTraceSwitch(bool on) {
    win::Key key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Ravlo", 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                        nullptr) != ERROR_SUCCESS)
        return;
    const DWORD value = 1;
    if (on)
        RegSetValueExW(key.get(), L"Trace", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    else
        RegDeleteValueW(key.get(), L"Trace");
}

}  // namespace testing_win
