// Wind in the weather service's words: "北风3-4级", or "微风" for a light
// wind, from a speed and the direction the wind comes from.
#pragma once

#include <string>

namespace weather {

// The Beaufort force (0 to 17, the extended scale of China's wind standard)
// of a wind of `metresPerSecond`, taken to one decimal as the bands are.
int BeaufortForce(double metresPerSecond);

// One of the eight directions: 北风 for a wind from 337.5° up to 22.5°, then
// 东北风 from 22.5° on, and so on clockwise.
const wchar_t* WindDirectionText(double degrees);

// "微风" below force 3; otherwise the direction and the band of two forces
// the service names winds by ("北风3-4级"), "12级以上" from force 12 on.
std::wstring WindText(double metresPerSecond, double degrees);

}  // namespace weather
