#include "common/taskbar_theme.h"

namespace taskbar {
namespace {

constexpr const wchar_t* kLightValue = L"SystemUsesLightTheme";

}  // namespace

bool UsesLightTheme() noexcept {
    DWORD value = 0, bytes = sizeof(value);
    // RRF_RT_REG_DWORD: a value of another type reads as missing.
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightValue, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
        ERROR_SUCCESS)
        return false;
    return value == 1;
}

}  // namespace taskbar
