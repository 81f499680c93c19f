// A window's message map: entries tested in a fixed order, each sending one
// message (or a range) to one small handler of the window's class.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace ui {

template <typename T>
struct MessageEntry {
    // Returns the result; clears `handled` to let the message go on to
    // default processing afterwards.
    using Handler = LRESULT (T::*)(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    MessageEntry(UINT msg, Handler h) : first(msg), last(msg), handler(h) {}
    MessageEntry(UINT from, UINT to, Handler h) : first(from), last(to), handler(h) {}

    UINT first;
    UINT last;
    Handler handler;
};

// Runs the first entry that takes `msg`. True when the message was handled;
// `result` then holds what the window procedure returns.
template <typename T>
bool Dispatch(T* self, std::initializer_list<MessageEntry<T>> map, UINT msg, WPARAM wParam, LPARAM lParam,
              LRESULT& result) {
    for (const MessageEntry<T>& entry : map) {
        // A registered message that failed to register has number 0: it never matches.
        if (entry.first == 0 || msg < entry.first || msg > entry.last) continue;
        bool handled = true;
        result = (self->*entry.handler)(msg, wParam, lParam, handled);
        return handled;
    }
    return false;
}

}  // namespace ui
