// A line to the debugger's output where something failed that the program
// otherwise takes silently. Off unless asked for: a debugger is attached, or
// the current user's "Software\Ravlo" key has a "Trace" DWORD that is not 0.
// Both programs use it; it never throws and never blocks.
#pragma once

namespace trace {

// Whether this process traces; looked up once, on the first call.
bool Enabled() noexcept;
// The same, looked up now.
bool SwitchedOn() noexcept;

// "Ravlo <where>: <what> (0x<code>)", the code left out when 0, when enabled.
void Failure(const wchar_t* where, const wchar_t* what, unsigned long code = 0) noexcept;
// The same line for what the program chose, not what failed ("Ravlo clock
// windows: the library's clock inside a taskbar (0x<taskbar>)").
inline void Note(const wchar_t* where, const wchar_t* what, unsigned long code = 0) noexcept {
    Failure(where, what, code);
}
// The line Failure writes, into `line` of `capacity` characters, always
// terminated; for the tests.
void FormatLine(wchar_t* line, int capacity, const wchar_t* where, const wchar_t* what, unsigned long code) noexcept;

}  // namespace trace
