// Move-only owners for the GDI+ flat API's objects, each freed by its own
// delete call.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <utility>

namespace ui::gdip {

template <typename T, auto Delete>
class Owner {
public:
    Owner() noexcept = default;
    explicit Owner(T* p) noexcept : p_(p) {}
    Owner(Owner&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Owner& operator=(Owner&& other) noexcept {
        if (this != &other) reset(std::exchange(other.p_, nullptr));
        return *this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() { reset(); }

    T* get() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // For out-parameters: frees what is held and hands out the slot.
    T** put() noexcept {
        reset();
        return &p_;
    }
    void reset(T* p = nullptr) noexcept {
        if (p_) Delete(p_);
        p_ = p;
    }

private:
    T* p_ = nullptr;
};

using Graphics = Owner<Gdiplus::GpGraphics, &Gdiplus::DllExports::GdipDeleteGraphics>;
using Bitmap = Owner<Gdiplus::GpBitmap, &Gdiplus::DllExports::GdipDisposeImage>;
using Font = Owner<Gdiplus::GpFont, &Gdiplus::DllExports::GdipDeleteFont>;
using SolidBrush = Owner<Gdiplus::GpSolidFill, &Gdiplus::DllExports::GdipDeleteBrush>;
using StringFormat = Owner<Gdiplus::GpStringFormat, &Gdiplus::DllExports::GdipDeleteStringFormat>;
using Pen = Owner<Gdiplus::GpPen, &Gdiplus::DllExports::GdipDeletePen>;

}  // namespace ui::gdip
