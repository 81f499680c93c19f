#include "hook/shared_data.h"

// Initialised, so that the section is really emitted; shared between every
// process that loads the library.
__attribute__((section("CLOCKDAT"), shared)) volatile SharedClockData g_shared = {nullptr, nullptr, nullptr, 0};
