// The one way back from a worker thread to a window: the job runs off the UI
// thread and ends by posting its result as an owned object; the window takes
// it back in its handler. No shared mailbox, no send from the worker's stack.
#pragma once

#include <windows.h>

#include <memory>

namespace app {

// Posts `result` to `window` as `msg`'s lParam (wParam 0); the window then
// owns it. False when there is no window to post to any more: the result is
// deleted here, so a worker that outlives its window leaks nothing.
template <typename T>
bool PostResult(HWND window, UINT msg, std::unique_ptr<T> result) noexcept {
    if (!window) return false;  // a null window would post to the worker's own queue
    T* const posted = result.release();
    if (PostMessageW(window, msg, 0, reinterpret_cast<LPARAM>(posted))) return true;
    delete posted;
    return false;
}

// The handler's side: the result of `msg`'s lParam, owned again.
template <typename T>
std::unique_ptr<T> TakeResult(LPARAM lParam) noexcept {
    return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}

// The results of `msg` still queued on this thread, deleted: for the window
// that takes them, at its last message (WM_NCDESTROY), since the system
// drops what is queued for a window when it is destroyed. A post after
// that fails, and the worker deletes its result itself.
template <typename T>
void DropQueuedResults(UINT msg) noexcept {
    MSG queued;
    while (PeekMessageW(&queued, nullptr, msg, msg, PM_REMOVE)) {
        if (queued.message == WM_QUIT) {
            // Taken whatever the filter says: it goes back for the loop.
            PostQuitMessage(static_cast<int>(queued.wParam));
            return;
        }
        const std::unique_ptr<T> dropped = TakeResult<T>(queued.lParam);
    }
}

}  // namespace app
