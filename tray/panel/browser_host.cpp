/*
 * Creates a WebBrowser control, activates it in place in a given window and answers the control's
 * calls as its container. BrowserHost owns the control and a BrowserSite, the one COM object
 * behind the client site, in-place site, frame and document host interfaces. Open makes the site
 * first, hands it to the control, activates and then navigates; Close takes this down again. The
 * control can keep the site alive after the host drops it, so the window handle and the ambient
 * values are held in the site itself.
 */
#include "panel/browser_host.h"

#include <mshtmhst.h>
#include <oleidl.h>

#include <new>

#include "panel/page_external.h"

namespace panel {

// One COM object for the whole container side. The control keeps references
// to it for as long as it lives, so the site outlives the host's own pointer
// and forgets its window when the host closes. COM interfaces have no
// virtual destructor; the object deletes itself as its own final type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class BrowserSite final : public IOleClientSite,
                          public IOleInPlaceSite,
                          public IOleInPlaceFrame,
                          public IDocHostUIHandler {
public:
    explicit BrowserSite(HWND window) : window_(window) {}
    BrowserSite(const BrowserSite&) = delete;
    BrowserSite& operator=(const BrowserSite&) = delete;

    // From here on GetWindow fails, CanInPlaceActivate says no and GetWindowContext reports an
    // empty rectangle, so a late call by the control gets no handle to a window that is going.
    void Detach() { window_ = nullptr; }
    HostAmbient& ambient() { return ambient_; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Each interface needs its own cast, because the bases lie at different offsets in the
        // object. IUnknown is reachable through all four bases, and COM identity wants the same
        // pointer for it each time, so it is answered with the client site's; IOleWindow, a base
        // of two, goes through the in-place site.
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *out = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
            *out = static_cast<IOleInPlaceFrame*>(this);
        else if (iid == IID_IDocHostUIHandler)
            *out = static_cast<IDocHostUIHandler*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is kept in a local because refs_ is gone once the object has deleted itself.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        if (container) *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, shared by the in-place site and the frame.
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = window_;
        return window_ ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return window_ ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) override {
        // All the outputs are checked before the first is written, so a failed call hands out no
        // frame reference.
        if (!frame || !document || !position || !clip || !info) return E_POINTER;
        *frame = static_cast<IOleInPlaceFrame*>(this);
        // The frame pointer given out is a reference that the caller releases.
        AddRef();
        *document = nullptr;
        RECT client{};
        // A detached site leaves the rectangle at zeros. Position and clip are both the full
        // client area, so the control fills the window.
        if (window_) GetClientRect(window_, &client);
        *position = client;
        *clip = client;
        info->fMDIApp = FALSE;
        info->hwndFrame = window_;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no menus, toolbars or status
    // bar to share with the control.
    STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

    // IDocHostUIHandler
    STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override {
        // S_OK: the host has shown its own menu (none), so the page gets none.
        return ambient_.allowContextMenu ? S_FALSE : S_OK;
    }
    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override {
        // The caller states its structure's size; a shorter one has no room for the fields written
        // below.
        if (!info || info->cbSize < sizeof(DOCHOSTUIINFO)) return E_INVALIDARG;
        info->dwFlags = ambient_.docHostFlags;
        info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
        return S_OK;
    }
    STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                        IOleInPlaceUIWindow*) override {
        return S_OK;
    }
    STDMETHODIMP HideUI() override { return S_OK; }
    STDMETHODIMP UpdateUI() override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    // S_FALSE: the key is not handled here, and MSHTML goes on with its own handling.
    STDMETHODIMP TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
    STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD) override {
        if (key) *key = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget** target) override {
        if (target) *target = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetExternal(IDispatch** external) override {
        // The object from CreatePageExternal goes out with no further AddRef, so its reference
        // becomes the caller's. No text, or no object, gives null and S_FALSE.
        if (!external) return E_POINTER;
        *external = ambient_.userDays ? CreatePageExternal(ambient_.userDays) : nullptr;
        return *external ? S_OK : S_FALSE;
    }
    STDMETHODIMP TranslateUrl(DWORD, LPWSTR, LPWSTR* out) override {
        if (out) *out = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP FilterDataObject(IDataObject*, IDataObject** out) override {
        if (out) *out = nullptr;
        return S_FALSE;
    }

private:
    // Private, so that Release is the one way to delete the site.
    ~BrowserSite() = default;

    // Starts at one for the creator; BrowserHost::site_ takes over that reference.
    LONG refs_ = 1;
    HWND window_;
    HostAmbient ambient_;
};
#pragma GCC diagnostic pop

BrowserHost::BrowserHost() = default;

BrowserHost::~BrowserHost() { Close(); }

bool BrowserHost::Open(HWND window, const std::wstring& address) {
    Close();
    site_.reset(new (std::nothrow) BrowserSite(window));
    if (!site_) return false;
    // If this fails the site stays behind: Ambient() still answers while Browser() is empty.
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(control_.put()))))
        return false;
    IOleClientSite* site = site_.get();
    // The site must be set before activation, since the control asks it for the window, the frame
    // and the rectangle during DoVerb.
    control_->SetClientSite(site);
    OleSetContainedObject(control_.get(), TRUE);
    RECT client{};
    GetClientRect(window, &client);
    control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, window, &client);

    if (const auto browser = Browser()) {
        VARIANT none{};  // VT_EMPTY: no flags, frame, post data or headers
        if (const win::Bstr target = win::MakeBstr(address))
            browser->Navigate(target.get(), &none, &none, &none, &none);
    }
    return true;
}

void BrowserHost::Close() {
    // Order matters: the control leaves its window, closes without asking to save, and then drops
    // its site while the site still has the window. The site is detached after the host's
    // reference to the control has gone, for the case that something still holds the site.
    if (control_) {
        if (const auto inPlace = control_.As<IOleInPlaceObject>(IID_IOleInPlaceObject)) inPlace->InPlaceDeactivate();
        control_->Close(OLECLOSE_NOSAVE);
        control_->SetClientSite(nullptr);
        control_.reset();
    }
    if (site_) site_->Detach();
    site_.reset();
}

void BrowserHost::Resize(const RECT& client) {
    // With no control, As gives an empty pointer and nothing is resized. One rectangle serves as
    // both position and clip.
    if (const auto inPlace = control_.As<IOleInPlaceObject>(IID_IOleInPlaceObject))
        inPlace->SetObjectRects(&client, &client);
}

win::ComPtr<IWebBrowser2> BrowserHost::Browser() const { return control_.As<IWebBrowser2>(IID_IWebBrowser2); }

HostAmbient* BrowserHost::Ambient() { return site_ ? &site_->ambient() : nullptr; }

}  // namespace panel
