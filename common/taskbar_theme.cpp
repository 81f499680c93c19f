#include "common/taskbar_theme.h"

#include <cwchar>

namespace taskbar {
namespace {

constexpr const wchar_t* kLightValue = L"SystemUsesLightTheme";
constexpr const wchar_t* kColourSetArea = L"ImmersiveColorSet";

}  // namespace

bool UsesLightTheme() noexcept {
    DWORD value = 0, bytes = sizeof(value);
    // RRF_RT_REG_DWORD: a value of another type reads as missing.
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightValue, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
        ERROR_SUCCESS)
        return false;
    return value == 1;
}

bool IsThemeChange(UINT msg, LPARAM lParam) noexcept {
    if (msg == WM_THEMECHANGED) return true;
    if (msg != WM_SETTINGCHANGE || lParam == 0) return false;
    // The area name comes from whoever broadcast the change: read it bounded.
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    constexpr std::size_t kLength = 17;  // "ImmersiveColorSet"
    return wcsncmp(area, kColourSetArea, kLength + 1) == 0;
}

}  // namespace taskbar
