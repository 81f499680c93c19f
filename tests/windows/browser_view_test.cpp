// The calendar page view: the WebBrowser control it hosts and how that control
// sees its host, the event sink seen from the control's side, new-window
// requests handed to the shell (with a recording stand-in for the user's
// browser), and the view inside the real Ravlo.exe.
#include <gtest/gtest.h>

#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "panel/browser_view.h"
#include "panel/web_links.h"
#include "protocol/product_names.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/test_files.h"
#include "support/tray_program.h"
#include "win/handles.h"

namespace {

using namespace testing_win;
using panel::CBrowserView;

// Hosts a live view in a bare parent window and looks at it through COM from the control's side:
// the sink comes back from the control's connection point, the document host from its client site.
// Link tests fire the new-window event by hand and read a log file to learn what the shell
// started. Changes to machine-wide registry classes are tied to objects whose destructors undo
// them. The last test leaves this fixture and watches separate processes through their windows and
// files.
std::string Utf8(const std::wstring& text) {
    // The length is passed explicitly, so n counts no terminating null and the result holds the
    // text alone. Empty text gives n = 0 and an empty string.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring ClassOf(HWND hwnd) {
    // The zeroed buffer makes a failed call return an empty string, which then fails the caller's
    // comparison.
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    // Also used on a window of another process in the last test, where Windows hands out the
    // caption it keeps for that window.
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

// The url_recorder stands in for the user's browser: the prefix's http and
// https handlers start it, and it logs each command line. The handlers are
// put back afterwards, so no later test reaches a real browser either way.
class BrowserStandIn {
public:
    BrowserStandIn() : recorder_(WinPath(RAVLO_URL_RECORDER)), log_(recorder_ + L".log") {
        // An old log would let WaitFor succeed at once and would spoil the count of lines.
        DeleteFileW(log_.c_str());
        for (const wchar_t* scheme : {L"http", L"https"}) {
            Handler h{scheme, {}, false};
            const std::wstring key = KeyOf(scheme);
            wchar_t previous[2048];
            DWORD size = sizeof(previous);
            // A null value name means the key's default value, which is where the shell looks up
            // the command.
            h.existed = RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, previous,
                                     &size) == ERROR_SUCCESS;
            if (h.existed) h.previous = previous;
            saved_.push_back(h);
            // The shell puts the address in place of %1. The quotes keep it one argument, and the
            // tests look for the address together with them.
            SetCommand(key, L"\"" + recorder_ + L"\" \"%1\"");
        }
    }
    ~BrowserStandIn() {
        for (const Handler& h : saved_) {
            // Without an earlier command the scheme's whole key is deleted, since writing the
            // command created the levels below it.
            if (h.existed)
                SetCommand(KeyOf(h.scheme), h.previous);
            else
                RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(L"Software\\Classes\\") + h.scheme).c_str());
        }
    }
    // A copy's destructor would put the handlers back while the other object still relies on the
    // recorder.
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    const std::wstring& recorder() const { return recorder_; }
    std::string Log() const { return ReadBytes(log_); }
    // Waits until the log holds `text`.
    bool WaitFor(const std::string& text, DWORD timeoutMs = 8000) const {
        // The file is read anew at each check, because the recorder writes it from a process of
        // its own.
        return PumpUntil([&] { return Log().find(text) != std::string::npos; }, timeoutMs);
    }

private:
    struct Handler {
        const wchar_t* scheme;
        std::wstring previous;
        // Tells a command that was missing from one that was there but empty; the destructor
        // treats the two differently.
        bool existed;
    };
    static std::wstring KeyOf(const wchar_t* scheme) {
        return std::wstring(L"Software\\Classes\\") + scheme + L"\\shell\\open\\command";
    }
    static void SetCommand(const std::wstring& key, const std::wstring& command) {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }

    // The order matters: members are initialised as declared, and log_ is built from recorder_.
    std::wstring recorder_, log_;
    std::vector<Handler> saved_;
};

// What the control's DWebBrowserEvents2 connection point holds.
struct Connection {
    win::ComPtr<IUnknown> sink;
    // The number the control gave out for this connection, which Unadvise takes to end it.
    DWORD cookie = 0;
};

// Gives an empty pointer for a null browser or one without connection points; ConnectionsOf
// accepts that.
win::ComPtr<IConnectionPoint> EventPoint(IWebBrowser2* browser) {
    win::ComPtr<IConnectionPoint> point;
    win::ComPtr<IConnectionPointContainer> container;
    if (browser &&
        SUCCEEDED(browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()))))
        container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.put());
    return point;
}

// A null point and a point without connections both give an empty list. A test that expects
// emptiness therefore has to show first that the same point had a connection.
std::vector<Connection> ConnectionsOf(IConnectionPoint* point) {
    std::vector<Connection> found;
    win::ComPtr<IEnumConnections> list;
    if (!point || FAILED(point->EnumConnections(list.put()))) return found;
    CONNECTDATA data{};
    ULONG fetched = 0;
    // Asks for one entry at a time; at the end of the list Next returns S_FALSE and the loop
    // stops.
    while (list->Next(1, &data, &fetched) == S_OK && fetched == 1) {
        // Wine's enumerator hands the sinks out without the reference that
        // COM asks for: take one of our own (on Windows that keeps one extra).
        if (data.pUnk) data.pUnk->AddRef();
        Connection c;
        c.sink.reset(data.pUnk);
        c.cookie = data.dwCookie;
        found.push_back(std::move(c));
    }
    return found;
}

// Calls NewWindow3 on `sink` the way the control fires it; the cancel flag
// it leaves behind.
VARIANT_BOOL FireNewWindow3(IDispatch& sink, const std::wstring& address) {
    // Starts out false, so a true result can only have been written by the sink.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch* newWindow = nullptr;
    // These two own the strings during the call. The variants below merely borrow them, so nothing
    // is cleared afterwards.
    const win::Bstr url = win::MakeBstr(address);
    const win::Bstr context = win::MakeBstr(L"file:///C:/LunarCalendar.html");
    // IDispatch takes arguments in reverse order: args[4] is the event's first parameter, the new
    // window's object, and args[0] its last, the address.
    VARIANTARG args[5];
    for (VARIANTARG& a : args) VariantInit(&a);
    V_VT(&args[4]) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&args[4]) = &newWindow;
    V_VT(&args[3]) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&args[3]) = &cancel;
    V_VT(&args[2]) = VT_I4;
    V_I4(&args[2]) = 0x6;  // NWMF_USERINITED | NWMF_FIRST
    V_VT(&args[1]) = VT_BSTR;
    V_BSTR(&args[1]) = context.get();
    V_VT(&args[0]) = VT_BSTR;
    V_BSTR(&args[0]) = url.get();
    // Five positional arguments and no named ones.
    DISPPARAMS params{args, nullptr, 5, 0};
    const HRESULT hr = sink.Invoke(DISPID_NEWWINDOW3, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                                   nullptr, nullptr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(newWindow, nullptr) << "no window of the program's own";
    return cancel;
}

TEST(WebAddress, OnlyAbsoluteHttpAndHttpsAddressesPass) {
    struct Case {
        const wchar_t* address;
        bool web;
    };
    const Case cases[] = {
        {L"http://127.0.0.1/", true},
        {L"https://example.org/wiki/%E5%86%9C%E5%8E%86", true},
        {L"HTTPS://Example.org/a?b=1&c=2#d", true},
        {L"http://127.0.0.1:8080/农历", true},
        {L"http://", false},
        {L"http:///etc/passwd", false},
        {L"https://?q", false},
        {L"file:///C:/Windows/system32/calc.exe", false},
        {L"C:\\Windows\\system32\\calc.exe", false},
        {L"\\\\server\\share\\run.exe", false},
        {L"javascript:alert(1)", false},
        {L"mailto:someone@example.org", false},
        {L"ms-settings:", false},
        {L" http://127.0.0.1/", false},
        {L"httpx://127.0.0.1/", false},
        {L"http://127.0.0.1/a b", false},
        {L"http://127.0.0.1/\" \"C:\\Windows\\system32\\calc.exe", false},
        {L"http://127.0.0.1/\ttab", false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(panel::IsWebAddress(c.address), c.web) << Utf8(c.address);
    EXPECT_FALSE(panel::IsWebAddress(nullptr));
    // 17 + 3000 = 3017 characters, each of them allowed, so only the length can be the reason for
    // the refusal.
    EXPECT_FALSE(panel::IsWebAddress((L"http://127.0.0.1/" + std::wstring(3000, L'a')).c_str())) << "overlong";
}

HWND MakeParentWindow() {
    const WNDCLASSW parentClass{0,       DefWindowProcW, 0,       0,       GetModuleHandleW(nullptr),
                                nullptr, nullptr,        nullptr, nullptr, L"CalendarPageViewTestParent"};
    // From the second test on the class already exists and this call fails. The result is ignored
    // because the window is then made from the class registered earlier.
    RegisterClassW(&parentClass);
    // A popup without a border has a client area as large as the window, so the view's 600 x 400
    // fill it exactly.
    return CreateWindowExW(0, parentClass.lpszClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 600, 400, nullptr,
                           nullptr, parentClass.hInstance, nullptr);
}

// Makes the WebBrowser control impossible to create for the life of the
// object: its class is treated as one that does not exist.
class ControlMissing {
public:
    ControlMissing() {
        const wchar_t* bogus = L"{00000000-0000-0000-0000-00000000BAD1}";
        // COM follows a TreatAs key to the class named there before it creates anything, so the
        // control's own registration can stay as it is.
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, nullptr, REG_SZ, bogus,
                        static_cast<DWORD>((lstrlenW(bogus) + 1) * sizeof(wchar_t)));
    }
    ~ControlMissing() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey); }
    ControlMissing(const ControlMissing&) = delete;
    ControlMissing& operator=(const ControlMissing&) = delete;

private:
    static constexpr const wchar_t* kKey = L"Software\\Classes\\CLSID\\{8856F961-340A-11D0-A96B-00C04FD705A2}\\TreatAs";
};

// Sets up OLE, the parent window, the page file and the view, in that order, since the control
// needs OLE on the thread that creates it. Each test gets new ones.
class CalendarPageView : public ::testing::Test {
protected:
    // A derived fixture can return false to get a view object without a window and call CreateView
    // itself under other conditions.
    virtual bool CreatesView() const { return true; }
    void SetUp() override {
        ole_ = win::InitializeOle();
        ASSERT_TRUE(ole_);
        parent_ = MakeParentWindow();
        ASSERT_NE(parent_, nullptr);
        page_ = FreshFolder(L"CalendarPageView") + L"\\" + kCalendarPageFile;
        WriteTextFile(page_, "<!DOCTYPE html><title>x</title><a href=\"http://127.0.0.1/\" target=\"_blank\">x</a>");
        view_ = std::make_unique<CBrowserView>();
        if (CreatesView()) {
            ASSERT_NE(view_->CreateView(parent_, RECT{0, 0, 600, 400}, page_), nullptr);
        }
    }
    void TearDown() override {
        // The view goes first, while its parent window and OLE still exist. The parent is checked
        // because gtest also runs the teardown after a setup that failed halfway.
        view_.reset();
        if (parent_) DestroyWindow(parent_);
        ole_.reset();
    }

    // The view's sink as the control holds it.
    win::ComPtr<IDispatch> ConnectedSink() {
        // The temporary pointers to browser and connection point live until the end of this
        // statement, so the raw pointers taken from them stay valid throughout the call.
        auto connections = ConnectionsOf(EventPoint(view_->Browser().get()).get());
        // An empty pointer stands for anything but exactly one connection, so callers must check
        // it before use.
        if (connections.size() != 1) return {};
        return connections[0].sink.As<IDispatch>(IID_IDispatch);
    }

    // The control's client site: the view's document host as MSHTML meets it.
    win::ComPtr<IOleClientSite> ClientSite() {
        win::ComPtr<IOleClientSite> site;
        // GetClientSite returns the site the view gave the control, so the tests ask the very
        // object that the control works with.
        if (const auto control = view_->Browser().As<IOleObject>(IID_IOleObject)) control->GetClientSite(site.put());
        return site;
    }

    // Members are destroyed in reverse order, so even without the teardown view_ would go before
    // ole_.
    win::OleInit ole_;
    HWND parent_ = nullptr;
    std::wstring page_;
    std::unique_ptr<CBrowserView> view_;
};

TEST_F(CalendarPageView, IsAChildCoveringItsParentWithTheControlInIt) {
    const HWND view = view_->hwnd();
    EXPECT_EQ(ClassOf(view), kCalendarPageClass);
    EXPECT_EQ(GetParent(view), parent_);
    EXPECT_EQ(TextOf(view), page_) << "the window text is the page it opens";
    RECT r{};
    GetWindowRect(view, &r);
    // A RECT is converted as two points, from screen coordinates to those of the parent's client
    // area.
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 400);
    const LONG_PTR style = GetWindowLongPtrW(view, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    EXPECT_EQ(GetWindowLongPtrW(view, GWL_EXSTYLE) & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
              WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);

    // The control is in place: its window fills the view.
    const HWND embedded = GetWindow(view, GW_CHILD);
    ASSERT_NE(embedded, nullptr) << "the WebBrowser control made no window";
    RECT inner{};
    GetClientRect(embedded, &inner);
    EXPECT_EQ(inner.right, 600);
    EXPECT_EQ(inner.bottom, 400);
    const auto browser = view_->Browser();
    ASSERT_TRUE(browser);
    // Starts as the opposite of the expected value, so the call has to write it. Silent keeps the
    // control from showing dialog boxes.
    VARIANT_BOOL silent = VARIANT_FALSE;
    EXPECT_EQ(browser->get_Silent(&silent), S_OK);
    EXPECT_EQ(silent, VARIANT_TRUE);
}

TEST_F(CalendarPageView, ConnectsOneSinkForTheBrowserEvents) {
    const auto connections = ConnectionsOf(EventPoint(view_->Browser().get()).get());
    ASSERT_EQ(connections.size(), 1u);
    // Equal cookies show that the one connection found is the view's own.
    EXPECT_EQ(connections[0].cookie, view_->cookie());
    EXPECT_NE(view_->cookie(), CBrowserView::kNoConnection);
    EXPECT_TRUE(connections[0].sink.As<IDispatch>(DIID_DWebBrowserEvents2)) << "the sink is a DWebBrowserEvents2";
}

// What MSHTML asks of the document host when it opens a page.
TEST_F(CalendarPageView, DocumentHostAsksForNoBorderNoScrollBarsAndNoContextMenu) {
    const win::ComPtr<IOleClientSite> site = ClientSite();
    ASSERT_TRUE(site);
    const auto host = site.As<IDocHostUIHandler>(IID_IDocHostUIHandler);
    ASSERT_TRUE(host);
    DOCHOSTUIINFO info{};
    // The caller states the structure's size before the call, as COM structures with a cbSize
    // field require.
    info.cbSize = sizeof(info);
    ASSERT_EQ(host->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, DWORD{DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_THEME});
    // The same flags as a number: 0x4 for no border, 0x8 for no scroll bars and 0x40000 for themes
    // make 0x4000C.
    EXPECT_EQ(info.dwFlags, 0x4000Cu);
    POINT at{10, 10};
    EXPECT_EQ(host->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, nullptr, nullptr), S_OK)
        << "S_OK: the host has handled the menu, so none shows";
    HWND window = nullptr;
    const auto inPlace = site.As<IOleInPlaceSite>(IID_IOleInPlaceSite);
    ASSERT_TRUE(inPlace);
    EXPECT_EQ(inPlace->GetWindow(&window), S_OK);
    // The control is to put its own window into the view's window, not straight into the parent.
    EXPECT_EQ(window, view_->hwnd());
}

// The page's window.external: the user's days as the program last set them,
// read as a property, a string and nothing else.
TEST_F(CalendarPageView, ThePageReadsTheUsersDaysAsTextFromItsExternal) {
    const win::ComPtr<IOleClientSite> site = ClientSite();
    ASSERT_TRUE(site);
    const auto host = site.As<IDocHostUIHandler>(IID_IDocHostUIHandler);
    ASSERT_TRUE(host);
    win::ComPtr<IDispatch> external;
    ASSERT_EQ(host->GetExternal(external.put()), S_OK);
    ASSERT_TRUE(external);
    // Goes the way a script does: the name is turned into an id, then the property is read by that
    // id. Both steps are repeated at each call on the one object fetched above.
    const auto read = [&] {
        wchar_t name[] = L"userDays";
        LPOLESTR names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        DISPPARAMS none{};
        win::Variant value;
        EXPECT_EQ(external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.put(), nullptr,
                                   nullptr),
                  S_OK);
        EXPECT_EQ(value.get().vt, VT_BSTR);
        return win::VariantText(value.get());
    };
    EXPECT_EQ(read(), L"");
    // Tabs, the line end and the markup must come back character for character; the object escapes
    // nothing.
    view_->SetUserDays(L"lunar:08-15\t1960\t<b>妈妈生日</b>\n");
    EXPECT_EQ(read(), L"lunar:08-15\t1960\t<b>妈妈生日</b>\n") << "the same object reads the new list";
    wchar_t other[] = L"write";
    LPOLESTR names[] = {other};
    // Starts at 0 so that DISPID_UNKNOWN, which is -1, can only have been written by the failed
    // lookup.
    DISPID id = 0;
    EXPECT_EQ(external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(CalendarPageView, NewWindowRequestsGoToTheDefaultBrowserAndAreCancelled) {
    BrowserStandIn browser;
    const auto sink = ConnectedSink();
    ASSERT_TRUE(sink);
    for (const std::wstring address :
         {L"http://127.0.0.1:9/calendar?day=2025-01-29&view=month", L"https://127.0.0.1:9/wiki/农历"}) {
        EXPECT_EQ(FireNewWindow3(*sink.get(), address), VARIANT_TRUE) << "the control opens no window";
        // Searching for the address with its quotes shows that all of it arrived as one argument,
        // query and non-ASCII letters included.
        EXPECT_TRUE(browser.WaitFor("\"" + Utf8(address) + "\"")) << Utf8(address) << "\nlog: " << browser.Log();
    }
}

TEST_F(CalendarPageView, NewWindowRequestsNeverStartProgramsOrFiles) {
    BrowserStandIn browser;
    const auto sink = ConnectedSink();
    ASSERT_TRUE(sink);
    std::wstring fileUrl = L"file:///" + browser.recorder();
    for (wchar_t& c : fileUrl)
        if (c == L'\\') c = L'/';
    // Each of these would start the recorder if the shell were given it.
    for (const std::wstring& address : {browser.recorder(), fileUrl, L"http://127.0.0.1/\" \"" + browser.recorder(),
                                        std::wstring(L"javascript:alert(1)")})
        EXPECT_EQ(FireNewWindow3(*sink.get(), address), VARIANT_TRUE) << Utf8(address);
    // A web address after them arrives; nothing else did.
    const std::wstring web = L"http://127.0.0.1:9/after";
    // That nothing was started cannot be waited for, so this address serves as a marker: once it
    // is in the log, the requests before it have had their chance as well.
    FireNewWindow3(*sink.get(), web);
    ASSERT_TRUE(browser.WaitFor(Utf8(web)));
    // Gives a program that starts more slowly than the marker's time to reach the log.
    PumpFor(500);
    const std::string log = browser.Log();
    // One line end means one start, the marker's. A further line would come from one of the
    // refused addresses.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(CalendarPageView, DestructionDisconnectsTheSink) {
    // This reference keeps the control alive beyond the view's window, so its connection point can
    // still be asked afterwards.
    const auto control = view_->Browser();
    const auto point = EventPoint(control.get());
    ASSERT_EQ(ConnectionsOf(point.get()).size(), 1u);
    // Saved now because the view resets its own copy when the window goes.
    const DWORD cookie = view_->cookie();
    // Only the window is destroyed; the view object lives on until the teardown and has to cope
    // with having none.
    DestroyWindow(view_->hwnd());
    EXPECT_EQ(view_->cookie(), CBrowserView::kNoConnection);
    EXPECT_TRUE(ConnectionsOf(point.get()).empty());
    // Ending the same connection again has to fail, which shows that the control has really
    // dropped it.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION) << "the view has let go of its connection";
    EXPECT_EQ(GetWindow(parent_, GW_CHILD), nullptr);
}

class CalendarPageViewWithoutControl : public CalendarPageView {
protected:
    // The view must not be created in SetUp, where the control is still available; the test
    // creates it while ControlMissing is in force.
    bool CreatesView() const override { return false; }
};

TEST_F(CalendarPageViewWithoutControl, StaysAnEmptyWindowAndSkipsItsSetUp) {
    {
        // Creation is the only step that needs the control missing. The block ends right after it,
        // and the registry entry is removed even if the assertion returns early.
        ControlMissing missing;
        ASSERT_NE(view_->CreateView(parent_, RECT{0, 0, 600, 400}, page_), nullptr);
    }
    EXPECT_EQ(ClassOf(view_->hwnd()), kCalendarPageClass);
    EXPECT_FALSE(view_->Browser());
    EXPECT_EQ(view_->cookie(), CBrowserView::kNoConnection);
    EXPECT_EQ(GetWindow(view_->hwnd(), GW_CHILD), nullptr);
    // Resizing must also work when there is no control to pass the new size on to.
    MoveWindow(view_->hwnd(), 0, 0, 300, 200, TRUE);
    EXPECT_TRUE(DestroyWindow(view_->hwnd()));
}

// The real program: a second start shows the 600 x 400 main window, and the
// calendar page view covers it, showing the installed calendar page.
class CalendarPageInTheProgram : public TrayProgram {};

TEST_F(CalendarPageInTheProgram, ASecondStartShowsTheWindowWithTheCalendarPage) {
    ASSERT_TRUE(StartTaskbarAndProgram());
    RavloProcess& first = *ravlo_;
    const HWND main = main_;
    HWND view = nullptr;
    // The program runs in another process and makes its windows in its own time, so the search is
    // repeated until the child turns up.
    ASSERT_TRUE(PumpUntil([&] { return (view = FindWindowExW(main, nullptr, kCalendarPageClass, nullptr)); }, 8000))
        << "no calendar page view in the main window";
    // The window is made during creation and hidden once it is made.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(main); }, 4000));

    RavloProcess& second = StartProgram();
    // The second process has to end by itself; the window that appears next is the first one's,
    // found before the second start.
    ASSERT_TRUE(second.WaitForExit(8000));
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(main) != FALSE; }, 4000));
    EXPECT_TRUE(IsWindowVisible(view));
    RECT client{}, r{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 400);
    GetWindowRect(view, &r);
    // The client rectangle begins at 0,0, so once converted the view's rectangle can be compared
    // with it directly.
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(EqualRect(&r, &client)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    const std::wstring page = configFolder_ + L"\\" + kCalendarPageFile;
    EXPECT_EQ(TextOf(view), page);
    EXPECT_NE(GetWindow(view, GW_CHILD), nullptr) << "the WebBrowser control is in the view";
    // The installed page is the calendar page built into the program.
    const std::string installed = ReadBytes(page);
    EXPECT_EQ(installed, ReadBytes(WinPath(RAVLO_CALENDAR_PAGE)));
    EXPECT_NE(installed.find("X-UA-Compatible"), std::string::npos);

    // Posted rather than sent, so the test does not block while the program closes and can limit
    // its wait for the exit.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.WaitForExit(8000));
}

}  // namespace
