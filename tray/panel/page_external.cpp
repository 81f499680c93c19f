/*
 * Gives a script one read-only string through late-bound COM. GetIDsOfNames turns the property's
 * name into a DISPID, and Invoke answers that DISPID with a fresh BSTR copy of the text. The text
 * is shared with the creator, and the object lives by its reference count alone.
 */
#include "panel/page_external.h"

#include <new>
#include <utility>

#include "win/handles.h"

namespace panel {
namespace {

constexpr DISPID kUserDaysId = 1;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class PageExternal final : public IDispatch {
public:
    explicit PageExternal(std::shared_ptr<const std::wstring> text) : text_(std::move(text)) {}
    PageExternal(const PageExternal&) = delete;
    PageExternal& operator=(const PageExternal&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        // The count comes from the local copy, since the members are gone once the last reference
        // is released.
        return static_cast<ULONG>(left);
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_POINTER;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            // Only the first name can be the property; names after it would be arguments, and it
            // takes none. Case is ignored.
            const bool known = i == 0 && names[i] && lstrcmpiW(names[i], kUserDaysProperty) == 0;
            ids[i] = known ? kUserDaysId : DISPID_UNKNOWN;
            if (!known) result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (id != kUserDaysId) return DISP_E_MEMBERNOTFOUND;
        // Script hosts may ask for a value as a property, a method or both, so either flag will
        // do; a plain assignment is refused.
        if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
        if (!result) return S_OK;
        VariantInit(result);
        result->vt = VT_BSTR;
        // The caller owns the BSTR and frees it with the VARIANT. A null text reads as an empty
        // string.
        result->bstrVal = win::MakeBstr(text_ ? *text_ : std::wstring()).release();
        return result->bstrVal ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~PageExternal() = default;

    // Starts at one, the reference that CreatePageExternal hands to its caller.
    LONG refs_ = 1;
    std::shared_ptr<const std::wstring> text_;
};
#pragma GCC diagnostic pop

}  // namespace

IDispatch* CreatePageExternal(std::shared_ptr<const std::wstring> text) {
    return new (std::nothrow) PageExternal(std::move(text));
}

}  // namespace panel
