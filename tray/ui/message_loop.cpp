#include "ui/message_loop.h"

namespace ui {

int MessageLoop::Run() {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) continue;
        if (got == 0) return static_cast<int>(msg.wParam);
        bool taken = false;
        for (MessageFilter* f : filters_)
            if (f->PreTranslateMessage(msg)) {
                taken = true;
                break;
            }
        if (!taken) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            for (IdleHandler* h : idle_) h->OnIdle();
    }
}

bool AppModule::Init() {
    uiThread_ = GetCurrentThreadId();
    initialised_ = true;
    return initialised_;
}

void AppModule::Term() {
    if (!initialised_) return;
    loops_.clear();
    initialised_ = false;
}

bool AppModule::AddMessageLoop(MessageLoop* loop) {
    if (!initialised_) return false;
    const win::ExclusiveHold held = lock_.LockExclusive();
    loops_.push_back({GetCurrentThreadId(), loop});
    return true;
}

void AppModule::RemoveMessageLoop() {
    if (!initialised_) return;
    const win::ExclusiveHold held = lock_.LockExclusive();
    const DWORD thread = GetCurrentThreadId();
    for (auto it = loops_.begin(); it != loops_.end(); ++it)
        if (it->thread == thread) {
            loops_.erase(it);
            break;
        }
}

MessageLoop* AppModule::GetMessageLoop(DWORD thread) const {
    if (!initialised_) return nullptr;
    MessageLoop* found = nullptr;
    const win::SharedHold held = lock_.LockShared();
    for (const Entry& e : loops_)
        if (e.thread == thread) found = e.loop;
    return found;
}

}  // namespace ui
