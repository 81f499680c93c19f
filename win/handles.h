// Move-only owners for every kind of handle both programs use: one template,
// one line per kind, and a few scoped guards. Whoever creates a GDI object
// owns it and deletes it; a copy would delete twice.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <oleauto.h>
#include <wininet.h>

#include <string>
#include <string_view>
#include <utility>

namespace win {

// Live GDI objects created through these owners in this module; tests read
// the hook library's count to show that painting leaks nothing.
inline long g_liveGdiObjects = 0;

// A handle kind whose "none" is the zero value, closed by `CloseFn`.
template <typename H, auto CloseFn>
struct CloseWith {
    using Handle = H;
    static constexpr bool kCounted = false;
    static Handle Invalid() noexcept { return Handle{}; }
    static bool Valid(Handle h) noexcept { return h != Invalid(); }
    static void Adopted(Handle) noexcept {}
    static void Close(Handle h) noexcept { CloseFn(h); }
};

// A GDI object or memory DC, counted in g_liveGdiObjects while owned.
template <typename H, auto DeleteFn>
struct CountedGdi : CloseWith<H, DeleteFn> {
    static constexpr bool kCounted = true;
    static void Adopted(H h) noexcept {
        if (h) ++g_liveGdiObjects;
    }
    static void Close(H h) noexcept {
        DeleteFn(h);
        --g_liveGdiObjects;
    }
};

struct FileTraits : CloseWith<HANDLE, &CloseHandle> {
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool Valid(Handle h) noexcept { return h != INVALID_HANDLE_VALUE; }
};

// A VARIANT is a value, not a pointer: empty means none.
struct VariantTraits {
    using Handle = VARIANT;
    static constexpr bool kCounted = false;
    static Handle Invalid() noexcept { return VARIANT{}; }
    static bool Valid(const VARIANT& v) noexcept { return v.vt != VT_EMPTY; }
    static void Adopted(const VARIANT&) noexcept {}
    static void Close(VARIANT v) noexcept { VariantClear(&v); }
};

// The owner. `put()` hands out the slot for an out-parameter; kinds that are
// counted take their handle through the constructor or reset() instead.
template <typename Traits>
class Unique {
public:
    using Handle = typename Traits::Handle;

    Unique() noexcept = default;
    explicit Unique(Handle h) noexcept : h_(h) { Traits::Adopted(h_); }
    Unique(Unique&& other) noexcept : h_(std::exchange(other.h_, Traits::Invalid())) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) {
            Close();
            h_ = std::exchange(other.h_, Traits::Invalid());
        }
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    ~Unique() { Close(); }

    Handle get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return Traits::Valid(h_); }
    Handle release() noexcept { return std::exchange(h_, Traits::Invalid()); }
    void reset(Handle h = Traits::Invalid()) noexcept {
        Close();
        h_ = h;
        Traits::Adopted(h_);
    }
    Handle* put() noexcept {
        static_assert(!Traits::kCounted, "counted handles are adopted, never filled in");
        Close();
        return &h_;
    }

private:
    void Close() noexcept {
        if (Traits::Valid(h_)) Traits::Close(h_);
        h_ = Traits::Invalid();
    }

    Handle h_ = Traits::Invalid();
};

// A start-up that must be answered once at the end (COM, OLE): the handle
// is whether it started.
namespace detail {
inline void CoUninitializeOnce(bool) noexcept { CoUninitialize(); }
inline void OleUninitializeOnce(bool) noexcept { OleUninitialize(); }
// Stops the timer, waits for a callback that is running, then closes it.
inline void CloseTimerAfterCallbacks(PTP_TIMER timer) noexcept {
    SetThreadpoolTimer(timer, nullptr, 0, 0);
    WaitForThreadpoolTimerCallbacks(timer, TRUE);
    CloseThreadpoolTimer(timer);
}
// Ends the wait, after a callback that is running has returned.
inline void UnregisterWaitAfterCallbacks(HANDLE wait) noexcept { UnregisterWaitEx(wait, INVALID_HANDLE_VALUE); }
}  // namespace detail

using Font = Unique<CountedGdi<HFONT, &DeleteObject>>;
using Bitmap = Unique<CountedGdi<HBITMAP, &DeleteObject>>;
using Brush = Unique<CountedGdi<HBRUSH, &DeleteObject>>;
using Pen = Unique<CountedGdi<HPEN, &DeleteObject>>;
using Region = Unique<CountedGdi<HRGN, &DeleteObject>>;
using MemoryDc = Unique<CountedGdi<HDC, &DeleteDC>>;
using Icon = Unique<CloseWith<HICON, &DestroyIcon>>;
using Menu = Unique<CloseWith<HMENU, &DestroyMenu>>;
// A plain window of no class of ours (one without an object behind it).
using PlainWindow = Unique<CloseWith<HWND, &DestroyWindow>>;
using Handle = Unique<CloseWith<HANDLE, &CloseHandle>>;
using File = Unique<FileTraits>;
using Module = Unique<CloseWith<HMODULE, &FreeLibrary>>;
using WinEventHook = Unique<CloseWith<HWINEVENTHOOK, &UnhookWinEvent>>;
using GlobalMemory = Unique<CloseWith<HGLOBAL, &GlobalFree>>;
using Key = Unique<CloseWith<HKEY, &RegCloseKey>>;
using Internet = Unique<CloseWith<HINTERNET, &InternetCloseHandle>>;
using ThreadpoolTimer = Unique<CloseWith<PTP_TIMER, &detail::CloseTimerAfterCallbacks>>;
// RegisterWaitForSingleObject's wait.
using RegisteredWait = Unique<CloseWith<HANDLE, &detail::UnregisterWaitAfterCallbacks>>;
using Bstr = Unique<CloseWith<BSTR, &SysFreeString>>;
using Variant = Unique<VariantTraits>;
using SafeArray = Unique<CloseWith<SAFEARRAY*, &SafeArrayDestroy>>;
using ComInit = Unique<CloseWith<bool, &detail::CoUninitializeOnce>>;
using OleInit = Unique<CloseWith<bool, &detail::OleUninitializeOnce>>;

// COM on this thread until the owner goes; nothing to undo when it failed.
inline ComInit InitializeCom(DWORD model = COINIT_APARTMENTTHREADED) noexcept {
    return ComInit(SUCCEEDED(CoInitializeEx(nullptr, model)));
}
inline OleInit InitializeOle() noexcept { return OleInit(SUCCEEDED(OleInitialize(nullptr))); }

// A registry key opened for `access`; empty when it cannot be opened (the
// status in `status` when asked for).
inline Key OpenRegistryKey(HKEY root, const wchar_t* path, REGSAM access, LONG* status = nullptr) noexcept {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExW(root, path, 0, access, &key);
    if (status) *status = result;
    return Key(result == ERROR_SUCCESS ? key : nullptr);
}

inline Bstr MakeBstr(std::wstring_view text) noexcept {
    return Bstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}
inline std::wstring BstrText(BSTR b) { return b ? std::wstring(b, SysStringLen(b)) : std::wstring(); }

inline Variant TextVariant(std::wstring_view text) noexcept {
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));  // null reads as ""
    return Variant(v);
}
inline Variant BoolVariant(bool on) noexcept {
    VARIANT v{};
    v.vt = VT_BOOL;
    v.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
    return Variant(v);
}
// The text of a BSTR variant; empty for anything else.
inline std::wstring VariantText(const VARIANT& v) {
    return v.vt == VT_BSTR && v.bstrVal ? BstrText(v.bstrVal) : std::wstring();
}

// The header of a 32-bit top-down bitmap: rows from the top, 4 bytes a pixel.
inline BITMAPINFO TopDownBitmapInfo(int width, int height) noexcept {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A window's DC from GetDC, released to its window.
class WindowDc {
public:
    explicit WindowDc(HWND hwnd) noexcept : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint/EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) noexcept : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const noexcept { return dc_; }
    const PAINTSTRUCT& info() const noexcept { return ps_; }

private:
    HWND hwnd_;
    HDC dc_ = nullptr;
    PAINTSTRUCT ps_{};
};

// Selects an object into a DC and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), previous_(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A slim reader/writer lock whose acquire returns the guard that releases it.
using ExclusiveHold = Unique<CloseWith<PSRWLOCK, &ReleaseSRWLockExclusive>>;
using SharedHold = Unique<CloseWith<PSRWLOCK, &ReleaseSRWLockShared>>;

class SrwLock {
public:
    constexpr SrwLock() noexcept = default;
    SrwLock(const SrwLock&) = delete;
    SrwLock& operator=(const SrwLock&) = delete;

    [[nodiscard]] ExclusiveHold LockExclusive() noexcept {
        AcquireSRWLockExclusive(&lock_);
        return ExclusiveHold(&lock_);
    }
    [[nodiscard]] SharedHold LockShared() noexcept {
        AcquireSRWLockShared(&lock_);
        return SharedHold(&lock_);
    }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

// An owned COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    explicit ComPtr(T* p) noexcept : p_(p) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) reset(std::exchange(other.p_, nullptr));
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { reset(); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    T** put() noexcept {
        reset();
        return &p_;
    }
    void reset(T* p = nullptr) noexcept {
        if (p_) p_->Release();
        p_ = p;
    }
    template <typename U>
    ComPtr<U> As(REFIID iid) const noexcept {
        ComPtr<U> other;
        if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(other.put()));
        return other;
    }

private:
    T* p_ = nullptr;
};

}  // namespace win
