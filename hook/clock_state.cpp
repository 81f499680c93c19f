#include "hook/clock_state.h"

#include <new>

namespace zentick {
namespace {

// A pointer, not an object: nothing of the clock is constructed or destroyed
// while the loader holds its lock.
ClockState* g_state = nullptr;

}  // namespace

ClockState* State() noexcept { return g_state; }

ClockState* CreateState() noexcept {
    if (!g_state) g_state = new (std::nothrow) ClockState();
    return g_state;
}

void DestroyState() noexcept {
    delete g_state;
    g_state = nullptr;
}

}  // namespace zentick
