// The one way back from a worker to a window: the result arrives in the
// window's handler, owned; a window gone before the post, or before its
// handler ran, leaves nothing behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <thread>
#include <vector>

#include "app/posted_result.h"
#include "support/pump.h"
#include "ui/window.h"

namespace {

using namespace testing_win;

constexpr UINT kResult = WM_APP + 0x200;

// A result that counts how many of its kind are alive.
struct Counted {
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    static inline int alive = 0;
    int value;
};

// A window that takes the results, and drops those still queued when it goes.
class Taker : public ui::Window {
public:
    Taker() { Create({L"RavloTestResultTaker"}, nullptr, RECT{0, 0, 10, 10}, L"", WS_POPUP, 0); }
    ~Taker() override { Destroy(); }
    std::vector<int> taken;

protected:
    bool ProcessMessage(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) override {
        if (msg != kResult) return false;
        taken.push_back(app::TakeResult<Counted>(lParam)->value);
        result = 0;
        return true;
    }
    void OnFinalMessage() override { app::DropQueuedResults<Counted>(kResult); }
};

void PostFromAWorker(HWND window, int value, bool expected) {
    std::thread worker(
        [&] { EXPECT_EQ(app::PostResult(window, kResult, std::make_unique<Counted>(value)), expected); });
    worker.join();
}

TEST(PostedResult, ArrivesOwnedInTheWindowsHandler) {
    Taker window;
    PostFromAWorker(window.hwnd(), 7, true);
    PostFromAWorker(window.hwnd(), 8, true);
    EXPECT_EQ(Counted::alive, 2) << "on their way";
    PumpFor(0);
    EXPECT_EQ(window.taken, (std::vector<int>{7, 8})) << "in the order posted";
    EXPECT_EQ(Counted::alive, 0);
}

TEST(PostedResult, AWindowGoneLeavesNothingBehind) {
    // Gone before the post: the worker's post fails, and the result goes with it.
    HWND gone = nullptr;
    {
        const Taker window;
        gone = window.hwnd();
    }
    PostFromAWorker(gone, 1, false);
    PostFromAWorker(nullptr, 2, false);  // never into the worker's own queue
    EXPECT_EQ(Counted::alive, 0);

    // Gone after the post, before its handler ran: it drops what is queued.
    {
        const Taker window;
        PostFromAWorker(window.hwnd(), 3, true);
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

// The program's window goes after it asked its loop to end: the quit stays
// for the loop, which would otherwise never end.
TEST(PostedResult, DroppingLeavesTheQuitForTheLoop) {
    {
        const Taker window;
        PostFromAWorker(window.hwnd(), 4, true);
        PostQuitMessage(5);
    }
    EXPECT_EQ(Counted::alive, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

}  // namespace
