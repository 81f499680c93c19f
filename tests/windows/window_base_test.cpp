// The window layer's bases: an object that goes while its window is still
// there takes the window with it, and the window's last messages never
// reach the half-destroyed object: neither its derived part, already gone,
// nor a pure call (which would end this process).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "res/resource_ids.h"
#include "ui/dialog.h"
#include "ui/window.h"

namespace {

// Every message sent to a window of this thread, by window.
struct Sent {
    HWND hwnd;
    UINT msg;
};
std::vector<Sent> g_sent;

LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* s = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_sent.push_back({s->hwnd, s->message});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The objects whose destructor has not run yet, and the messages that
// reached one whose destructor had.
std::set<const void*> g_live;
int g_reachedDestroyed = 0;

void Reached(const void* object) {
    if (!g_live.count(object)) ++g_reachedDestroyed;
}

class PlainWindow : public ui::Window {
public:
    PlainWindow() { g_live.insert(this); }
    ~PlainWindow() override { g_live.erase(this); }
    HWND Make() { return Create({L"Ravlo_TestPlainWindow"}, nullptr, RECT{0, 0, 50, 50}, L"", WS_POPUP, 0); }

protected:
    bool ProcessMessage(UINT, WPARAM, LPARAM, LRESULT&) override {
        Reached(this);
        return false;
    }
};

class PlainDialog : public ui::Dialog {
public:
    PlainDialog() { g_live.insert(this); }
    ~PlainDialog() override { g_live.erase(this); }
    HWND Make() { return Create(nullptr, IDD_ABOUT); }

protected:
    bool ProcessMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
        Reached(this);
        result = TRUE;
        return msg == WM_INITDIALOG;
    }
};

bool SawNcDestroy(HWND hwnd) {
    for (const Sent& s : g_sent)
        if (s.hwnd == hwnd && s.msg == WM_NCDESTROY) return true;
    return false;
}

template <typename Owner>
HWND MadeAndDropped() {
    auto owner = std::make_unique<Owner>();
    const HWND hwnd = owner->Make();
    EXPECT_NE(hwnd, nullptr);
    owner.reset();  // the window is still there: the base destroys it
    return hwnd;
}

TEST(WindowBases, AWindowDestroyedFromTheDestructorGetsItsLastMessagesWithoutAPureCall) {
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordSent, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    g_sent.clear();
    g_reachedDestroyed = 0;
    const HWND window = MadeAndDropped<PlainWindow>();
    const HWND dialog = MadeAndDropped<PlainDialog>();
    UnhookWindowsHookEx(hook);
    for (const HWND hwnd : {window, dialog}) {
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_TRUE(SawNcDestroy(hwnd)) << "WM_NCDESTROY reached the window";
    }
    EXPECT_EQ(g_reachedDestroyed, 0) << "messages that reached an object already destroyed";
}

}  // namespace
