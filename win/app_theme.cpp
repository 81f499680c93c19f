/*
 * Reads the light or dark app choice from the registry, recognises the broadcast that it changed,
 * and computes a contrast ratio from two luminances.
 */
#include "win/app_theme.h"

#include <cmath>

#include "win/taskbar_theme.h"

namespace win {
namespace {

constexpr const wchar_t* kAppsValue = L"AppsUseLightTheme";

}  // namespace

bool AppsUseLightTheme() noexcept {
    DWORD value = 1, bytes = sizeof(value);
    // RRF_RT_REG_DWORD: a value of another type reads as missing.
    if (RegGetValueW(HKEY_CURRENT_USER, taskbar::kPersonalizeKey, kAppsValue, RRF_RT_REG_DWORD, nullptr, &value,
                     &bytes) != ERROR_SUCCESS)
        return true;
    return value != 0;
}

bool IsThemeChange(LPARAM lParam) noexcept {
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return area && lstrcmpiW(area, L"ImmersiveColorSet") == 0;
}

double ContrastRatio(COLORREF a, COLORREF b) noexcept {
    const double la = taskbar::Luminance(a), lb = taskbar::Luminance(b);
    // Larger over smaller, so the order of the arguments does not matter; the 0.05 keeps a
    // luminance of 0 from dividing by zero.
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

}  // namespace win
