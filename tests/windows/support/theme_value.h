// "SystemUsesLightTheme" (the taskbar's) or "AppsUseLightTheme" (the
// programs') of this prefix's user, set or removed for a test and put back as
// it was at the end.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace testing_win {

class ThemeValue {
public:
    static constexpr const wchar_t* kSystem = L"SystemUsesLightTheme";
    static constexpr const wchar_t* kApps = L"AppsUseLightTheme";

    explicit ThemeValue(const wchar_t* value = kSystem) : value_(value) {
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key_.put(), nullptr);
        DWORD bytes = sizeof(old_);
        had_ = RegGetValueW(key_.get(), nullptr, value_, RRF_RT_REG_DWORD, nullptr, &old_, &bytes) == ERROR_SUCCESS;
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
        RegSetValueExW(key_.get(), value_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    // As on systems before the value came (1809 for the apps, 1903 for the
    // taskbar), and shells that never write it.
    void Remove() { RegDeleteValueW(key_.get(), value_); }
    // Tells `window` of the change, as the system tells every top-level window.
    static void Announce(HWND window) {
        SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    const wchar_t* value_;
    win::Key key_;
    DWORD old_ = 0;
    bool had_ = false;
};

}  // namespace testing_win
