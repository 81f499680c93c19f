// The trace line and its switch: off unless the current user's
// "Software\Ravlo" key asks for it (or a debugger is attached).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "protocol/product_names.h"
#include "win/handles.h"
#include "win/trace.h"

namespace {

std::wstring Line(const wchar_t* where, const wchar_t* what, unsigned long code, int capacity = 512) {
    std::wstring line(static_cast<std::size_t>(capacity), L'#');
    trace::FormatLine(line.data(), capacity, where, what, code);
    return line.c_str();
}

TEST(Trace, TheLineNamesThePlaceTheFailureAndAnyCodeInHex) {
    struct Case {
        unsigned long code;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, L"Ravlo HookStart: no clock\n"},
        {5, L"Ravlo HookStart: no clock (0x5)\n"},
        {0x80004005, L"Ravlo HookStart: no clock (0x80004005)\n"},
        {12002, L"Ravlo HookStart: no clock (0x2ee2)\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(L"HookStart", L"no clock", c.code), c.expected) << c.code;
}

TEST(Trace, ALineLongerThanItsBufferIsCutAndStillTerminated) {
    EXPECT_EQ(Line(L"HookStart", L"no clock", 0, 12), L"Ravlo HookS");
    EXPECT_EQ(Line(L"HookStart", L"no clock", 0, 1), L"");
    EXPECT_EQ(Line(nullptr, nullptr, 0), L"Ravlo : \n");
}

TEST(Trace, IsSwitchedOnByANonZeroDwordOfTheUsersRavloKey) {
    if (IsDebuggerPresent()) GTEST_SKIP() << "a debugger switches it on whatever the registry says";
    win::Key key;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
        ERROR_SUCCESS);
    struct Case {
        DWORD type;
        DWORD value;
        bool on;
    };
    const Case cases[] = {{REG_DWORD, 1, true}, {REG_DWORD, 7, true}, {REG_DWORD, 0, false}, {REG_SZ, 0x31, false}};
    for (const Case& c : cases) {
        RegSetValueExW(key.get(), kTraceValue, 0, c.type, reinterpret_cast<const BYTE*>(&c.value), sizeof(c.value));
        EXPECT_EQ(trace::SwitchedOn(), c.on) << c.type << " " << c.value;
    }
    RegDeleteValueW(key.get(), kTraceValue);
    EXPECT_FALSE(trace::SwitchedOn()) << "no value: off";
}

}  // namespace
