// Hosts the WebBrowser ActiveX control in a window of ours: the container
// side of OLE in-place activation (client site, in-place site and frame) and
// the document host that MSHTML asks for its look.
#pragma once

#include <windows.h>
#include <exdisp.h>

#include <memory>
#include <string>

#include "win/handles.h"

namespace panel {

class BrowserSite;

// What the host tells the document when it asks (the host's ambient
// properties): its DOCHOSTUIFLAG_* flags and whether it has a context menu.
struct HostAmbient {
    DWORD docHostFlags = 0;
    bool allowContextMenu = true;
    // The text the page reads as window.external.userDays; no external without it.
    std::shared_ptr<const std::wstring> userDays;
};

class BrowserHost {
public:
    BrowserHost();
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Creates the control in `window`'s client area, activates it in place and
    // opens `address` in it; false when the control cannot be created.
    bool Open(HWND window, const std::wstring& address);
    // Deactivates and releases the control; the window can then go.
    void Close();
    void Resize(const RECT& client);

    // The control's automation interface; empty when there is no control.
    win::ComPtr<IWebBrowser2> Browser() const;
    // The host's ambient properties; null when the site could not be made.
    HostAmbient* Ambient();

private:
    win::ComPtr<BrowserSite> site_;
    win::ComPtr<IOleObject> control_;
};

}  // namespace panel
