// What processes write to the debugger output (OutputDebugString) while this
// listener runs, as a debug-output viewer receives it: through the system's
// "DBWIN_BUFFER" section and its two events.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "win/handles.h"

namespace testing_win {

class DebugOutput {
public:
    DebugOutput();
    ~DebugOutput();
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;

    // False when the section could not be made (another listener holds it).
    bool started() const { return started_; }
    // The lines process `pid` has written so far, as they came.
    std::vector<std::string> LinesOf(DWORD pid) const;

private:
    struct Line {
        DWORD pid;
        std::string text;
    };
    void Listen();

    win::Handle bufferReady_;
    win::Handle dataReady_;
    win::Handle section_;
    win::Handle stop_;
    void* view_ = nullptr;
    bool started_ = false;
    mutable win::SrwLock lock_;
    std::vector<Line> lines_;
    std::thread listener_;
};

// Switches the programs' trace line on or off for the current user
// (HKCU\\Software\\Ravlo, "Trace"); each process reads it once, at its first
// failure.
void SetTraceSwitch(bool on);

}  // namespace testing_win
