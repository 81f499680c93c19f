// The UI thread's message loop, with message filters and idle handlers, and
// the application module that keeps one loop per UI thread.
#pragma once

#include <windows.h>

#include <vector>

#include "common/win_handles.h"

namespace ui {

class MessageFilter {
public:
    virtual ~MessageFilter() = default;
    // True when the message was taken (for example by IsDialogMessage).
    virtual bool PreTranslateMessage(MSG& msg) = 0;
};

class IdleHandler {
public:
    virtual ~IdleHandler() = default;
    virtual bool OnIdle() = 0;
};

class MessageLoop {
public:
    void AddMessageFilter(MessageFilter* filter) { filters_.push_back(filter); }
    void AddIdleHandler(IdleHandler* handler) { idle_.push_back(handler); }
    // Runs until WM_QUIT; returns its exit code.
    int Run();

private:
    std::vector<MessageFilter*> filters_;
    std::vector<IdleHandler*> idle_;
};

// Records the UI thread and its message loop, as the rest of the program
// expects of an application module.
class AppModule {
public:
    bool Init();
    void Term();
    DWORD uiThread() const { return uiThread_; }
    bool AddMessageLoop(MessageLoop* loop);
    void RemoveMessageLoop();
    MessageLoop* GetMessageLoop(DWORD thread = GetCurrentThreadId()) const;

private:
    struct Entry {
        DWORD thread;
        MessageLoop* loop;
    };
    DWORD uiThread_ = 0;
    mutable win::SrwLock lock_;
    bool initialised_ = false;
    std::vector<Entry> loops_;
};

}  // namespace ui
