// Move-only owners for Win32 handles, shared by both deliverables. Whoever
// creates a GDI object owns it and deletes it; a copy would delete twice.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace win {

// Live GDI objects created through these owners in this module; tests read
// the hook library's count to show that painting leaks nothing.
inline long g_liveGdiObjects = 0;

template <typename Handle, typename Traits>
class Unique {
public:
    Unique() noexcept = default;
    explicit Unique(Handle h) noexcept : h_(h) { Traits::Adopted(h_); }
    Unique(Unique&& other) noexcept : h_(std::exchange(other.h_, Traits::Invalid())) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(std::exchange(other.h_, Traits::Invalid()), true);
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    ~Unique() { reset(); }

    Handle get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != Traits::Invalid(); }
    Handle release() noexcept { return std::exchange(h_, Traits::Invalid()); }
    void reset(Handle h = Traits::Invalid()) noexcept { reset(h, false); }

private:
    void reset(Handle h, bool moved) noexcept {
        if (h_ != Traits::Invalid()) Traits::Close(h_);
        h_ = h;
        if (!moved) Traits::Adopted(h_);
    }
    Handle h_ = Traits::Invalid();
};

template <typename H>
struct GdiObjectTraits {
    static H Invalid() noexcept { return nullptr; }
    static void Adopted(H h) noexcept { if (h) ++g_liveGdiObjects; }
    static void Close(H h) noexcept { DeleteObject(h); --g_liveGdiObjects; }
};

struct MemoryDcTraits {
    static HDC Invalid() noexcept { return nullptr; }
    static void Adopted(HDC h) noexcept { if (h) ++g_liveGdiObjects; }
    static void Close(HDC h) noexcept { DeleteDC(h); --g_liveGdiObjects; }
};

struct KernelHandleTraits {
    static HANDLE Invalid() noexcept { return nullptr; }
    static void Adopted(HANDLE) noexcept {}
    static void Close(HANDLE h) noexcept { CloseHandle(h); }
};

struct FileHandleTraits {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Adopted(HANDLE) noexcept {}
    static void Close(HANDLE h) noexcept { CloseHandle(h); }
};

struct ModuleTraits {
    static HMODULE Invalid() noexcept { return nullptr; }
    static void Adopted(HMODULE) noexcept {}
    static void Close(HMODULE h) noexcept { FreeLibrary(h); }
};

struct GlobalMemoryTraits {
    static HGLOBAL Invalid() noexcept { return nullptr; }
    static void Adopted(HGLOBAL) noexcept {}
    static void Close(HGLOBAL h) noexcept { GlobalFree(h); }
};

struct IconTraits {
    static HICON Invalid() noexcept { return nullptr; }
    static void Adopted(HICON) noexcept {}
    static void Close(HICON h) noexcept { DestroyIcon(h); }
};

using Font = Unique<HFONT, GdiObjectTraits<HFONT>>;
using Icon = Unique<HICON, IconTraits>;
using Bitmap = Unique<HBITMAP, GdiObjectTraits<HBITMAP>>;
using Brush = Unique<HBRUSH, GdiObjectTraits<HBRUSH>>;
using Pen = Unique<HPEN, GdiObjectTraits<HPEN>>;
using Region = Unique<HRGN, GdiObjectTraits<HRGN>>;
using MemoryDc = Unique<HDC, MemoryDcTraits>;
using Handle = Unique<HANDLE, KernelHandleTraits>;
using File = Unique<HANDLE, FileHandleTraits>;
using Module = Unique<HMODULE, ModuleTraits>;
using GlobalMemory = Unique<HGLOBAL, GlobalMemoryTraits>;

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
    ~WindowDc() { if (dc_) ReleaseDC(hwnd_, dc_); }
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
    SelectGuard(HDC dc, HGDIOBJ obj) noexcept
        : dc_(dc), previous_(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard() { if (previous_) SelectObject(dc_, previous_); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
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
