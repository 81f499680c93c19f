// Message boxes that this test process shows itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_win {

// Runs `work` on a thread of its own, presses OK on every message box it
// shows, and returns the boxes' texts in order.
std::vector<std::wstring> BoxesShownBy(const std::function<void()>& work);

}  // namespace testing_win
