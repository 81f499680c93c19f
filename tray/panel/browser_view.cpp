/*
 * Runs a child window whose life frames that of an embedded browser control. CreateView passes the
 * page as the window text; WM_CREATE starts OLE, opens the control on that text and then sets
 * dialogs, events and ambient values. WM_SIZE keeps the control at the client size, and WM_DESTROY
 * disconnects the events, closes the control and ends OLE. While the control lives, CallPage
 * passes text to a function of the page's script and reads back a yes or no.
 */
#include "panel/browser_view.h"

#include <mshtml.h>
#include <ole2.h>
#include <windowsx.h>

#include "panel/browser_events.h"

namespace panel {
namespace {

// The control paints the whole client area: no background of our own.
const ui::WindowClass kClass{CBrowserView::kClassName, 0, nullptr, nullptr};

}  // namespace

// Destroyed here rather than in the base, while this class's message handling and members still
// exist for WM_DESTROY.
CBrowserView::~CBrowserView() { Destroy(); }

HWND CBrowserView::CreateView(HWND parent, const RECT& rect, const std::wstring& page) {
    return Create(kClass, parent, rect, page.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                  WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
}

bool CBrowserView::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CBrowserView;
    return ui::Dispatch<Self>(this,
                              {
                                  ui::On<&Self::OnCreate>(WM_CREATE),
                                  ui::On<&Self::OnSize>(WM_SIZE),
                                  ui::On<&Self::OnDestroy>(WM_DESTROY, ui::kThenDefault),
                              },
                              msg, wParam, lParam, result);
}

// The host creates the control and opens the window text in it; the set-up
// follows. Without a control the view stays an empty window.
void CBrowserView::OnCreate(LPARAM created) {
    // In-place activation uses OLE's clipboard and drag and drop.
    ole_ = win::InitializeOle();
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(created);
    host_.Open(hwnd(), create && create->lpszName ? create->lpszName : L"");
    SetUp();
}

// Each step is skipped when its interface is missing.
void CBrowserView::SetUp() {
    if (const auto browser = host_.Browser()) {
        browser->put_Silent(VARIANT_TRUE);  // no script-error or other browser dialogs
        ConnectEvents(*browser.get());
    }
    if (HostAmbient* ambient = host_.Ambient()) {
        ambient->docHostFlags = kDocHostFlags;
        ambient->allowContextMenu = false;
        // The ambient shares the string object, not a copy, so text set later through SetUserDays
        // is seen without another set-up.
        ambient->userDays = userDays_;
    }
}

void CBrowserView::ConnectEvents(IWebBrowser2& browser) {
    if (cookie_ != kNoConnection) return;  // once, at creation
    win::ComPtr<IConnectionPointContainer> container;
    if (FAILED(browser.QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()))))
        return;
    win::ComPtr<IConnectionPoint> point;
    if (FAILED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.put()))) return;
    // The local holds Create's reference and drops it on return; from then on the one taken by
    // Advise keeps the sink alive.
    const win::ComPtr<BrowserEvents> sink(BrowserEvents::Create());
    DWORD cookie = kNoConnection;
    if (!sink || FAILED(point->Advise(sink.get(), &cookie)) || cookie == kNoConnection) return;
    // Stored only after Advise has succeeded, so a cookie other than kNoConnection comes with the
    // point that can undo it.
    eventPoint_ = std::move(point);
    cookie_ = cookie;
}

void CBrowserView::DisconnectEvents() {
    if (cookie_ != kNoConnection && eventPoint_) eventPoint_->Unadvise(cookie_);
    cookie_ = kNoConnection;
    eventPoint_.reset();
}

bool CBrowserView::CallPage(const wchar_t* function, const std::wstring& argument) const {
    const auto browser = host_.Browser();
    if (!browser) return false;
    win::ComPtr<IDispatch> document;
    win::ComPtr<IHTMLDocument2> html;
    win::ComPtr<IDispatch> script;
    if (FAILED(browser->get_Document(document.put())) || !document ||
        FAILED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(html.put()))) ||
        FAILED(html->get_Script(script.put())) || !script)
        return false;
    DISPID id = DISPID_UNKNOWN;
    auto* name = const_cast<LPOLESTR>(function);
    if (FAILED(script->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return false;
    win::Variant text = win::TextVariant(argument);
    // A plain copy of the VARIANT that borrows the string of `text`, which must live past Invoke;
    // the copy itself is not cleared.
    VARIANT arguments[1] = {text.get()};
    DISPPARAMS params{arguments, nullptr, 1, 0};
    VARIANT answer{};
    const HRESULT called =
        script->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &answer, nullptr, nullptr);
    // Only a script boolean true counts: a 1, a string or no return value gives false.
    const bool taken = SUCCEEDED(called) && answer.vt == VT_BOOL && answer.boolVal == VARIANT_TRUE;
    VariantClear(&answer);
    return taken;
}

void CBrowserView::OnSize(LPARAM size) { host_.Resize(RECT{0, 0, GET_X_LPARAM(size), GET_Y_LPARAM(size)}); }

void CBrowserView::OnDestroy() {
    // The sink is unadvised while the control still exists, and OLE goes last because closing the
    // control still needs it.
    DisconnectEvents();
    host_.Close();
    ole_.reset();
}

}  // namespace panel
