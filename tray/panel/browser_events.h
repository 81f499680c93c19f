// The calendar page view's sink for the WebBrowser control's DWebBrowserEvents2.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace panel {

// Only NewWindow3 is acted on: the page's request for a new window goes to
// the user's default browser and the control is told not to open one. Every
// other event is acknowledged and left to the control.
// COM interfaces have no virtual destructor; the object deletes itself as
// its own final type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class BrowserEvents final : public IDispatch {
public:
    // A new sink with one reference, which the caller owns; null when out of memory.
    static BrowserEvents* Create();

    BrowserEvents(const BrowserEvents&) = delete;
    BrowserEvents& operator=(const BrowserEvents&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    BrowserEvents() = default;
    ~BrowserEvents() = default;

    void OnNewWindow3(DISPPARAMS& params);

    LONG refs_ = 1;
};
#pragma GCC diagnostic pop

}  // namespace panel
