// The UI thread's message loop, with message filters: the modeless dialogs
// take their keys there.
#pragma once

#include <windows.h>

#include <vector>

namespace ui {

class MessageFilter {
public:
    virtual ~MessageFilter() = default;
    // True when the message was taken (for example by IsDialogMessage).
    virtual bool PreTranslateMessage(MSG& msg) = 0;
};

class MessageLoop {
public:
    void AddMessageFilter(MessageFilter* filter) { filters_.push_back(filter); }
    // Runs until WM_QUIT; returns its exit code.
    int Run();

private:
    std::vector<MessageFilter*> filters_;
};

}  // namespace ui
