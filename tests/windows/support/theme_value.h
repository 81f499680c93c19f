// "SystemUsesLightTheme" of this prefix's user, set or removed for a test
// and put back as it was at the end.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace testing_win {

class ThemeValue {
public:
    ThemeValue() {
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key_.put(), nullptr);
        DWORD bytes = sizeof(old_);
        had_ = RegGetValueW(key_.get(), nullptr, kValue, RRF_RT_REG_DWORD, nullptr, &old_, &bytes) == ERROR_SUCCESS;
    }
    ~ThemeValue() {
        if (had_)
            Set(old_);
        else
            Remove();
    }
    ThemeValue(const ThemeValue&) = delete;
    ThemeValue& operator=(const ThemeValue&) = delete;

    void Set(DWORD value) {
        RegSetValueExW(key_.get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    // As on systems before Windows 10 1903, and shells that never write it.
    void Remove() { RegDeleteValueW(key_.get(), kValue); }

private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static constexpr const wchar_t* kValue = L"SystemUsesLightTheme";
    win::Key key_;
    DWORD old_ = 0;
    bool had_ = false;
};

}  // namespace testing_win
