/*
 * Lets `work` block on a worker thread while the calling thread polls for this process's message
 * boxes, notes each text and dismisses the box. The two threads share only the atomic `done`.
 */
#include "message_boxes.h"

#include <windows.h>

#include <atomic>
#include <thread>

#include "pump.h"
#include "ravlo_process.h"

namespace testing_win {

std::vector<std::wstring> BoxesShownBy(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    std::vector<std::wstring> texts;
    const DWORD self = GetCurrentProcessId();
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (!done && GetTickCount64() < deadline) {
        MessageBoxInfo box;
        if (!PumpUntil([&] { return done || CountMessageBoxes(self, &box) > 0; }, 200) || done) continue;
        texts.push_back(box.text);
        PressOk(box);
        // Without this wait the next count could find the same box again and list its text twice.
        PumpUntil([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); }, 5000);
    }
    worker.join();
    return texts;
}

}  // namespace testing_win
