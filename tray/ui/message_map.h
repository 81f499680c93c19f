// A window's message map: entries tested in a fixed order, the first one that
// takes a message runs. Each entry sends its message to one small handler of
// the window's class, cracked to what the handler uses:
//
//   ui::On<&Self::OnCreate>(WM_CREATE)            the handler takes (), (WPARAM), (LPARAM) or both
//   ui::OnTimer<&Self::OnTimer>()                 void OnTimer(UINT_PTR id)
//   ui::OnCommand<&Self::OnCommand>()             bool OnCommand(UINT id, UINT code, HWND control)
//   ui::OnMouse<&Self::OnClick>(WM_LBUTTONUP)     void OnClick(POINT inClient)
//   ui::OnDc<&Self::OnPrintClient>(WM_PRINTCLIENT)  the handler takes the HDC in wParam
//   ui::OnRange<&Self::OnX>(first, last)          the handler takes (UINT msg, WPARAM, LPARAM)
//   ui::Watch<&Self::Relay>(first, last)          void Relay(UINT, WPARAM, LPARAM); the map goes on
//   ui::Answer(WM_NCHITTEST, HTCLIENT)            a constant answer, no handler
//
// What a handler returns decides the result: LRESULT is the result; void
// gives the entry's `after` (ui::Returns(n), 0 unless told, or
// ui::kThenDefault for default processing afterwards); bool says whether the
// message was handled, the entry's value if so, default processing if not.
#pragma once

#include <windows.h>
#include <windowsx.h>

#include <initializer_list>
#include <tuple>
#include <type_traits>

namespace ui {

// What an entry does once its handler has run (when the handler itself does
// not say).
struct After {
    bool toDefault = false;
    LRESULT value = 0;
};
constexpr After Returns(LRESULT value) { return {false, value}; }
inline constexpr After kThenDefault{true, 0};

template <typename T>
struct MessageEntry {
    // Runs the handler; false sends the message on to default processing.
    using Invoker = bool (*)(T& self, const MessageEntry& entry, UINT msg, WPARAM wParam, LPARAM lParam,
                             LRESULT& result);

    UINT first = 0;
    UINT last = 0;
    Invoker invoke = nullptr;  // null: the constant `after`
    After after;
    bool watch = false;  // runs, and the map goes on to the next entries
};

// A constant answer, for any window class.
struct AnswerEntry {
    UINT msg;
    LRESULT value;
    template <typename T>
    operator MessageEntry<T>() const {  // implicit: entries are listed in braces
        MessageEntry<T> entry;
        entry.first = entry.last = msg;
        entry.after = Returns(value);
        return entry;
    }
};
constexpr AnswerEntry Answer(UINT msg, LRESULT value) { return {msg, value}; }

namespace detail {

template <typename F>
struct Member;
template <typename C, typename R, typename... A>
struct Member<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <typename C, typename R, typename... A>
struct Member<R (C::*)(A...) noexcept> : Member<R (C::*)(A...)> {};
template <typename C, typename R, typename... A>
struct Member<R (C::*)(A...) const> : Member<R (C::*)(A...)> {};
template <typename C, typename R, typename... A>
struct Member<R (C::*)(A...) const noexcept> : Member<R (C::*)(A...)> {};

template <typename>
inline constexpr bool kUnsupported = false;

// The result of a handler that returned `r` (or nothing), as the map takes it.
template <typename R, typename Call>
bool Finish(const After& after, LRESULT& result, Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        if (after.toDefault) return false;
        result = after.value;
        return true;
    } else if constexpr (std::is_same_v<R, bool>) {
        if (!call()) return false;
        result = after.value;
        return true;
    } else {
        static_assert(std::is_same_v<R, LRESULT>, "a handler returns void, bool or LRESULT");
        result = call();
        return true;
    }
}

template <auto F>
using ClassOf = typename Member<decltype(F)>::Class;
template <auto F>
using ResultOf = typename Member<decltype(F)>::Result;
template <auto F, typename... A>
inline constexpr bool kTakes = std::is_same_v<typename Member<decltype(F)>::Args, std::tuple<A...>>;

// An entry whose handler `F` gets what `Crack::Call` takes out of the message.
template <auto F, typename Crack>
MessageEntry<ClassOf<F>> Cracked(UINT first, UINT last, After after, bool watch = false) {
    using T = ClassOf<F>;
    MessageEntry<T> entry;
    entry.first = first;
    entry.last = last;
    entry.after = after;
    entry.watch = watch;
    entry.invoke = [](T& self, const MessageEntry<T>& e, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return Finish<ResultOf<F>>(e.after, result, [&] { return Crack::template Call<F>(self, msg, wParam, lParam); });
    };
    return entry;
}

// What the handlers take, each from its message.
struct Plain {
    template <auto F, typename T>
    static decltype(auto) Call(T& self, UINT, WPARAM wParam, LPARAM lParam) {
        if constexpr (kTakes<F>)
            return (self.*F)();
        else if constexpr (kTakes<F, WPARAM>)
            return (self.*F)(wParam);
        else if constexpr (kTakes<F, LPARAM>)
            return (self.*F)(lParam);
        else if constexpr (kTakes<F, WPARAM, LPARAM>)
            return (self.*F)(wParam, lParam);
        else
            static_assert(kUnsupported<T>, "On<> handlers take (), (WPARAM), (LPARAM) or both");
    }
};
struct Whole {
    template <auto F, typename T>
    static decltype(auto) Call(T& self, UINT msg, WPARAM wParam, LPARAM lParam) {
        return (self.*F)(msg, wParam, lParam);
    }
};
struct TimerId {
    template <auto F, typename T>
    static decltype(auto) Call(T& self, UINT, WPARAM wParam, LPARAM) {
        return (self.*F)(static_cast<UINT_PTR>(wParam));
    }
};
struct Command {
    template <auto F, typename T>
    static decltype(auto) Call(T& self, UINT, WPARAM wParam, LPARAM lParam) {
        return (self.*F)(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    }
};
struct ClientPoint {
    template <auto F, typename T>
    static decltype(auto) Call(T& self, UINT, WPARAM, LPARAM lParam) {
        return (self.*F)(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    }
};
struct Dc {
    template <auto F, typename T>
    static decltype(auto) Call(T& self, UINT, WPARAM wParam, LPARAM) {
        return (self.*F)(reinterpret_cast<HDC>(wParam));
    }
};

}  // namespace detail

// A handler of (), (WPARAM), (LPARAM) or (WPARAM, LPARAM).
template <auto F>
MessageEntry<detail::ClassOf<F>> On(UINT msg, After after = Returns(0)) {
    return detail::Cracked<F, detail::Plain>(msg, msg, after);
}

// WM_TIMER: the timer's id.
template <auto F>
MessageEntry<detail::ClassOf<F>> OnTimer(After after = Returns(0)) {
    return detail::Cracked<F, detail::TimerId>(WM_TIMER, WM_TIMER, after);
}

// WM_COMMAND: the command or control id, the notification code and the
// control (null for menus and accelerators). The handler says whether it took
// the command; result 0.
template <auto F>
MessageEntry<detail::ClassOf<F>> OnCommand() {
    return detail::Cracked<F, detail::Command>(WM_COMMAND, WM_COMMAND, Returns(0));
}

// A mouse message: the point in client coordinates, signed for multiple
// monitors.
template <auto F>
MessageEntry<detail::ClassOf<F>> OnMouse(UINT msg, After after = Returns(0)) {
    return detail::Cracked<F, detail::ClientPoint>(msg, msg, after);
}

// A message whose wParam is a DC: WM_ERASEBKGND, WM_PRINTCLIENT, WM_CTLCOLOR*.
template <auto F>
MessageEntry<detail::ClassOf<F>> OnDc(UINT msg, After after = Returns(0)) {
    return detail::Cracked<F, detail::Dc>(msg, msg, after);
}

// A range of messages, each with its number.
template <auto F>
MessageEntry<detail::ClassOf<F>> OnRange(UINT first, UINT last, After after = Returns(0)) {
    return detail::Cracked<F, detail::Whole>(first, last, after);
}

// Sees every message of the range, then lets the map go on as if it were not
// there (a tooltip relaying the mouse, for one). The handler returns nothing.
template <auto F>
MessageEntry<detail::ClassOf<F>> Watch(UINT first, UINT last) {
    static_assert(std::is_void_v<detail::ResultOf<F>>, "a watch decides nothing");
    return detail::Cracked<F, detail::Whole>(first, last, kThenDefault, true);
}

// Runs the first entry that takes `msg`. True when the message was handled;
// `result` then holds what the window procedure returns.
template <typename T>
bool Dispatch(T* self, std::initializer_list<MessageEntry<T>> map, UINT msg, WPARAM wParam, LPARAM lParam,
              LRESULT& result) {
    for (const MessageEntry<T>& entry : map) {
        // A registered message that failed to register has number 0: it never matches.
        if (entry.first == 0 || msg < entry.first || msg > entry.last) continue;
        if (!entry.invoke) {
            result = entry.after.value;
            return true;
        }
        const bool handled = entry.invoke(*self, entry, msg, wParam, lParam, result);
        if (entry.watch) continue;
        return handled;
    }
    return false;
}

}  // namespace ui
