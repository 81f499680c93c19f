// The main window's timers, one table: each component the main window owns
// takes its ids from here, so no two of them share one.
#pragma once

#include <windows.h>

namespace app {

enum MainTimer : UINT_PTR {
    kRehookTimer = 1,          // 1 s, after a taskbar restart
    kWeatherTimer = 3,         // 30 minutes: the weather's round
    kFirstWeatherTimer = 6,    // 5 s, once: the first update when the stored records serve today
    kRetryWeatherTimer = 7,    // once: the one extra try after a failed update
    kDaysTimer = 8,            // a minute: the user's days and the forecast's day when the day turns
    kPlaceChildrenTimer = 40,  // once or twice: the child clocks placed again a moment after a move
    kAnswerTimer = 41,         // once, after a request to the library
    kHolidayTimer = 42,        // hourly: a new day's holiday look-ups
    kFinishStartTimer = 43,    // once, a second after the start: its rest, when no clock told of its first paint
};

}  // namespace app
