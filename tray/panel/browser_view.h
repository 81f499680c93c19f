// The calendar page view: a child window that shows the local calendar page
// in the WebBrowser control, quiet and frameless, and sends the page's
// requests for new windows to the user's default browser.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <ocidl.h>

#include <memory>
#include <string>

#include "panel/browser_host.h"
#include "protocol/product_names.h"
#include "ui/window.h"
#include "win/handles.h"

namespace panel {

class CBrowserView : public ui::Window {
public:
    static constexpr const wchar_t* kClassName = kCalendarPageClass;
    // No 3-D border, no scroll bars, themed controls.
    static constexpr DWORD kDocHostFlags = 0x4000C;
    static constexpr DWORD kNoConnection = 0;

    CBrowserView() = default;
    ~CBrowserView() override;

    // Creates the view in `parent` at `rect` (client coordinates); it opens
    // `page`, a file path or address, which is also its window text.
    HWND CreateView(HWND parent, const RECT& rect, const std::wstring& page);

    // The control's automation interface; empty where the control is missing.
    win::ComPtr<IWebBrowser2> Browser() const { return host_.Browser(); }
    // Calls the page's global function `function` with one text, as a value
    // (never as script to run). True when the page has the function and it
    // answered true; false while the page is still loading.
    bool CallPage(const wchar_t* function, const std::wstring& argument) const;
    // The event sink's connection cookie; kNoConnection when not connected.
    DWORD cookie() const { return cookie_; }
    // What the page reads as window.external.userDays (the user's days, as text).
    void SetUserDays(const std::wstring& text) { *userDays_ = text; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnCreate(LPARAM created);
    void OnSize(LPARAM size);
    void OnDestroy();

    void SetUp();
    void ConnectEvents(IWebBrowser2& browser);
    void DisconnectEvents();

    win::OleInit ole_;  // OLE for the control's lifetime
    BrowserHost host_;
    win::ComPtr<IConnectionPoint> eventPoint_;
    DWORD cookie_ = kNoConnection;
    std::shared_ptr<std::wstring> userDays_ = std::make_shared<std::wstring>();
};

}  // namespace panel
