/*
 * Turns a wind speed and a bearing into a short Chinese phrase: the speed becomes a force by
 * counting the table thresholds it reaches, and only a force of 3 or more goes on to look up a
 * direction.
 */
#include "weather/wind_text.h"

#include <cmath>

namespace weather {
namespace {

// Where each force from 1 on begins, in tenths of a metre per second.
constexpr int kForceFrom[] = {3, 16, 34, 55, 80, 108, 139, 172, 208, 245, 285, 327, 370, 415, 462, 510, 561};

constexpr const wchar_t* kDirections[] = {L"北风", L"东北风", L"东风", L"东南风",
                                          L"南风", L"西南风", L"西风", L"西北风"};

constexpr int kLightBelow = 3;
constexpr int kTopBand = 12;

}  // namespace

int BeaufortForce(double metresPerSecond) {
    // The negated comparison also catches NaN; infinity has to go before lround, which has no
    // defined result for it.
    if (!(metresPerSecond >= 0) || !std::isfinite(metresPerSecond)) return 0;
    const long tenths = std::lround(metresPerSecond * 10);
    int force = 0;
    for (const int from : kForceFrom)
        if (tenths >= from) ++force;
    return force;
}

const wchar_t* WindDirectionText(double degrees) {
    double d = std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
    if (d < 0) d += 360.0;
    // Half a sector is added to centre each on its direction: 350 gives 372.5 / 45 = 8.28, floor
    // 8, and % 8 wraps to north.
    const int sector = static_cast<int>(std::floor((d + 22.5) / 45.0)) % 8;
    return kDirections[sector];
}

std::wstring WindText(double metresPerSecond, double degrees) {
    const int force = BeaufortForce(metresPerSecond);
    if (force < kLightBelow) return L"微风";
    const std::wstring band = force >= kTopBand ? std::to_wstring(kTopBand) + L"级以上"
                                                : std::to_wstring(force) + L"-" + std::to_wstring(force + 1) + L"级";
    return WindDirectionText(degrees) + band;
}

}  // namespace weather
