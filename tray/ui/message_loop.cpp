/*
 * Pumps the UI thread's messages, offering each to the filters in the order they were added before
 * ordinary dispatch.
 */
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
        // IsDialogMessageW translates and dispatches what it takes; doing so again would deliver a
        // key twice.
        if (!taken) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

}  // namespace ui
