/*
 * Receives the WebBrowser control's events through a late-bound Invoke and turns a page's request
 * for a new window into a call to OpenInDefaultBrowser. Invoke passes NewWindow3 to OnNewWindow3,
 * which reads the address and sets the control's cancel flag through two helpers that look through
 * by-reference arguments. The object counts its own references and is deleted by the last Release.
 */
#include "panel/browser_events.h"

#include <exdisp.h>
#include <exdispid.h>

#include <new>

#include "panel/web_links.h"

namespace panel {
namespace {

// Arguments arrive by value or by reference, and a reference may point at a
// VARIANT that holds the value.
VARIANT& Unwrapped(VARIANT& v) {
    if (V_VT(&v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&v)) return *V_VARIANTREF(&v);
    return v;
}

// The pointer borrows the argument's own string, so it is good only during the event call; null
// when the argument holds no string.
const wchar_t* StringOf(VARIANT& argument) {
    const VARIANT& v = Unwrapped(argument);
    if (V_VT(&v) == VT_BSTR) return V_BSTR(&v);
    if (V_VT(&v) == (VT_BYREF | VT_BSTR) && V_BSTRREF(&v)) return *V_BSTRREF(&v);
    return nullptr;
}

void SetFlag(VARIANT& argument, bool value) {
    VARIANT& v = Unwrapped(argument);
    // Only a by-reference flag can carry an answer back to the control; any other type is left
    // alone.
    if (V_VT(&v) == (VT_BYREF | VT_BOOL) && V_BOOLREF(&v)) *V_BOOLREF(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

BrowserEvents* BrowserEvents::Create() { return new (std::nothrow) BrowserEvents(); }

STDMETHODIMP BrowserEvents::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    // An event dispinterface is called through IDispatch's own vtable, so one pointer answers all
    // three ids.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) BrowserEvents::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

STDMETHODIMP_(ULONG) BrowserEvents::Release() {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP BrowserEvents::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP BrowserEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP BrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
    if (id == DISPID_NEWWINDOW3 && params) OnNewWindow3(*params);
    return S_OK;
}

// NewWindow3(ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl): the arguments
// come last to first, so the address is rgvarg[0] and the cancel flag rgvarg[3].
void BrowserEvents::OnNewWindow3(DISPPARAMS& params) {
    if (params.cArgs != 5 || !params.rgvarg) return;
    OpenInDefaultBrowser(StringOf(params.rgvarg[0]));
    SetFlag(params.rgvarg[3], true);
}

}  // namespace panel
