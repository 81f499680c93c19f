// Plays the tray program's part for the hook library: a hidden top-level
// window that records every message the library and the clock send it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win/handles.h"

namespace testing_win {

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class TrayStub {
public:
    TrayStub();
    ~TrayStub();
    TrayStub(const TrayStub&) = delete;
    TrayStub& operator=(const TrayStub&) = delete;

    HWND hwnd() const { return hwnd_; }
    const std::vector<Received>& received() const { return received_; }
    void Clear() { received_.clear(); }
    int Count(UINT msg) const;
    // The first recorded `msg`, waiting up to `timeoutMs` for it.
    bool WaitFor(UINT msg, DWORD timeoutMs, Received* out = nullptr);
    // Called with each private message (WM_USER and up) as it comes, while
    // its sender still waits.
    void OnMessage(std::function<void(const Received&)> callback) { onMessage_ = std::move(callback); }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
    std::vector<Received> received_;
    std::function<void(const Received&)> onMessage_;
};

// The hook library loaded by path, with its exports.
struct HookLibrary {
    HookLibrary();

    win::Module module;
    int (*HookStart)(HWND) = nullptr;
    void (*HookEnd)() = nullptr;
    int (*HookAddClock)(HWND, HWND) = nullptr;
    void (*HookRelease)() = nullptr;
    int (*HookVersion)() = nullptr;
};

// Sends a WM_COPYDATA record to `to`, as the tray program does.
LRESULT SendRecord(HWND to, HWND from, ULONG_PTR code, const void* data, DWORD bytes);

}  // namespace testing_win
