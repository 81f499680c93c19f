#include "win/taskbar_theme.h"

#include <cmath>

namespace taskbar {
namespace {

constexpr const wchar_t* kLightValue = L"SystemUsesLightTheme";
// Contrast ratios closer than this count as alike.
constexpr double kTieRatio = 1.15;

double Linear(BYTE channel) noexcept {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Contrast(double a, double b) noexcept { return (std::fmax(a, b) + 0.05) / (std::fmin(a, b) + 0.05); }

// The DWORD `name` of the Personalize key; `missing` when there is none (a
// value of another type reads as missing).
bool PersonalizeFlag(const wchar_t* name, bool missing) noexcept {
    DWORD value = 0, bytes = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
        ERROR_SUCCESS)
        return missing;
    return value == 1;
}

}  // namespace

bool UsesLightTheme() noexcept { return PersonalizeFlag(kLightValue, false); }

double Luminance(COLORREF colour) noexcept {
    return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) + 0.0722 * Linear(GetBValue(colour));
}

bool DarkTextReads(double luminance, bool lightTheme) noexcept {
    const double dark = Contrast(luminance, Luminance(kTextOnLight));
    const double white = Contrast(luminance, Luminance(kTextOnDark));
    if (dark > white * kTieRatio) return true;
    if (white > dark * kTieRatio) return false;
    return lightTheme;
}

}  // namespace taskbar

namespace taskbar {

double MeanLuminance(HDC dc, int width, int height) noexcept {
    constexpr int kGrid = 8;
    double sum = 0;
    int count = 0;
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            const COLORREF c = GetPixel(dc, (2 * i + 1) * width / (2 * kGrid), (2 * j + 1) * height / (2 * kGrid));
            if (c == CLR_INVALID) continue;
            sum += Luminance(c);
            ++count;
        }
    }
    return count ? sum / count : -1.0;
}

}  // namespace taskbar
