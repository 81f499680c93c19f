// What the calendar page finds as window.external: one property, userDays,
// the user's days as the program hands them over (text, never markup).
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string>

namespace panel {

constexpr const wchar_t* kUserDaysProperty = L"userDays";

// A new object with one reference, reading `text` whenever the page asks;
// null when out of memory.
IDispatch* CreatePageExternal(std::shared_ptr<const std::wstring> text);

}  // namespace panel
