// The Windows 11 look's clock as UI Automation sees it: the bridge window
// answers WM_GETOBJECT with a small fragment tree, as the composition layer
// does (a root for the bridge; buttons of class "SystemTray.OmniButton", one
// for the tray icons and one for the clock, whose name holds the time and the
// date). The provider functions are looked up at run time, as there is no
// import library for them here.
#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

#include <map>
#include <string>

#include "standin.h"

// COM interfaces are released through Release, never deleted through a base.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace standin {
namespace {

// Answers UI Automation's request for the bridge window with a root element and two buttons below
// it. AnswersAutomation picks out the request, and AnswerAutomation counts it, makes the root and
// passes it to the system library; clients then walk the tree through Navigate. Elements hold no
// more than the window handle and their kind, so names and rectangles are worked out when asked
// for. Fresh objects are made on each step, and the runtime id is what tells a client that two of
// them are the same button.
constexpr LONG kRootObjectId = -25;  // UiaRootObjectId
constexpr int kAppendRuntimeId = 3;  // UiaAppendRuntimeId
constexpr PROPERTYID kNameProperty = 30005;
constexpr PROPERTYID kClassNameProperty = 30012;
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr int kButtonControlType = 50000;

using ReturnRawFn = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using HostFn = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);

// Either pointer stays null when the library or its export is not found.
struct Functions {
    ReturnRawFn returnRaw = nullptr;
    HostFn host = nullptr;
};

// Looked up once. The library is not freed here, so the pointers stay valid.
const Functions& Automation() {
    static const Functions f = [] {
        Functions r;
        if (const HMODULE m = LoadLibraryW(L"uiautomationcore.dll")) {
            r.returnRaw = reinterpret_cast<ReturnRawFn>(
                reinterpret_cast<void*>(GetProcAddress(m, "UiaReturnRawElementProvider")));
            r.host = reinterpret_cast<HostFn>(reinterpret_cast<void*>(GetProcAddress(m, "UiaHostProviderFromHwnd")));
        }
        return r;
    }();
    return f;
}

// The numeric values go into the runtime ids, so reordering the kinds changes those ids.
enum class Kind { kRoot, kTrayIcons, kClock };

// One element of the tree. Made when asked for and reference-counted, so a
// client may hold it as long as it likes.
class Element final : public IRawElementProviderSimple,
                      public IRawElementProviderFragment,
                      public IRawElementProviderFragmentRoot {
public:
    Element(HWND bridge, Kind kind) : bridge_(bridge), kind_(kind) {}

    // Each cast selects the base whose method table the caller expects; handing out a bare this
    // would be wrong for the second and third interfaces. IUnknown goes through one fixed base,
    // since COM compares that pointer to tell objects apart. Only the root admits to being a
    // fragment root.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IRawElementProviderSimple)
            *out = static_cast<IRawElementProviderSimple*>(this);
        else if (riid == IID_IRawElementProviderFragment)
            *out = static_cast<IRawElementProviderFragment*>(this);
        else if (riid == IID_IRawElementProviderFragmentRoot && kind_ == Kind::kRoot)
            *out = static_cast<IRawElementProviderFragmentRoot*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object may be gone by the return.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    // Success with a null pattern says that the element supports none, so clients can read the
    // buttons but not invoke them.
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
        *pattern = nullptr;
        return S_OK;
    }
    // A property not handled here leaves the variant empty, which tells UI Automation to use its
    // default. A string result is a new BSTR that the caller frees.
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* value) override {
        VariantInit(value);
        std::wstring text;
        if (id == kClassNameProperty)
            text = kind_ == Kind::kRoot ? kBridgeClass : L"SystemTray.OmniButton";
        else if (id == kNameProperty)
            text = Name();
        else if (id == kControlTypeProperty && kind_ != Kind::kRoot) {
            value->vt = VT_I4;
            value->lVal = kButtonControlType;
            return S_OK;
        } else
            return S_OK;
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        *host = nullptr;
        // Only the root stands for a real window; the buttons have no host of their own.
        if (kind_ == Kind::kRoot && Automation().host) return Automation().host(bridge_, host);
        return S_OK;
    }

    // The tree is fixed: the root's first child is the tray icons and its last the clock, and the
    // two are each other's siblings. From the tray icons, the next sibling is the clock, whose own
    // next sibling is null. A direction that leads nowhere succeeds with null.
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
        *out = nullptr;
        Kind next = kind_;
        bool found = false;
        if (kind_ == Kind::kRoot) {
            if (direction == NavigateDirection_FirstChild || direction == NavigateDirection_LastChild) {
                next = direction == NavigateDirection_FirstChild ? Kind::kTrayIcons : Kind::kClock;
                found = true;
            }
        } else if (direction == NavigateDirection_Parent) {
            next = Kind::kRoot;
            found = true;
        } else if (direction == NavigateDirection_NextSibling && kind_ == Kind::kTrayIcons) {
            next = Kind::kClock;
            found = true;
        } else if (direction == NavigateDirection_PreviousSibling && kind_ == Kind::kClock) {
            next = Kind::kTrayIcons;
            found = true;
        }
        // The new element starts with one reference, which passes to the caller, so no AddRef is
        // needed.
        if (found) *out = new (std::nothrow) Element(bridge_, next);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override {
        *id = nullptr;
        if (kind_ == Kind::kRoot) return S_OK;  // the host window's
        *id = SafeArrayCreateVector(VT_I4, 0, 2);
        if (!*id) return E_OUTOFMEMORY;
        LONG at = 0;
        int part = kAppendRuntimeId;
        SafeArrayPutElement(*id, &at, &part);
        at = 1;
        part = static_cast<int>(kind_);
        SafeArrayPutElement(*id, &at, &part);
        return S_OK;
    }
    // UiaRect takes a position and a size, not the right and bottom edges.
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* rect) override {
        const RECT r = ScreenRect();
        *rect = {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right - r.left),
                 static_cast<double>(r.bottom - r.top)};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override {
        *roots = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
    // Makes another root object rather than keeping a pointer to the first, so a button does not
    // depend on how long that one lives.
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override {
        *root = new (std::nothrow) Element(bridge_, Kind::kRoot);
        return *root ? S_OK : E_OUTOFMEMORY;
    }
    // Hit tests are not resolved to a button; null is returned whatever the point.
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double, double, IRawElementProviderFragment** out) override {
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
        *out = nullptr;
        return S_OK;
    }

private:
    // Private, so an element cannot live on the stack or be deleted from outside; Release is the
    // way to end it.
    ~Element() = default;

    std::wstring Name() const {
        if (kind_ == Kind::kRoot) return L"";
        if (kind_ == Kind::kTrayIcons) return L"网络 音量 电池";
        // Read on each call, so the name follows the time shown.
        const ModernClockTexts texts = CurrentClockTexts();
        return L"时钟 " + texts.time + L" " + texts.date;
    }

    // The element's rectangle on the screen, from where the bridge draws it.
    RECT ScreenRect() const {
        RECT client{};
        GetClientRect(bridge_, &client);
        // The whole client area serves for the root, and for a button too while the window has no
        // bar pointer.
        RECT r = client;
        if (const auto* bar = reinterpret_cast<const Bar*>(GetWindowLongPtrW(bridge_, GWLP_USERDATA));
            bar && kind_ != Kind::kRoot) {
            const RECT clock = BridgeClockRect(*bar, client);
            r = clock;
            // The tray icons get the 80 px just before the clock. At 96 DPI the three drawn icons
            // and their gaps take 3 * (16 + 8) = 72 of them.
            if (kind_ == Kind::kTrayIcons) {
                if (bar->horizontal())
                    r = {clock.left - 80, clock.top, clock.left, clock.bottom};
                else
                    r = {clock.left, clock.top - 80, clock.right, clock.top};
            }
        }
        // Two points map the rectangle's corners from the bridge's client area to the screen.
        MapWindowPoints(bridge_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // Starts at 1, the reference held by whoever made the element.
    LONG references_ = 1;
    HWND bridge_;
    Kind kind_;
};

}  // namespace

// The object id is a 32-bit value, so lParam is cut to LONG before the comparison with -25.
// Without the library this is false, and the message takes its ordinary path.
bool AnswersAutomation(UINT msg, LPARAM lParam) {
    return msg == WM_GETOBJECT && static_cast<LONG>(lParam) == kRootObjectId && Automation().returnRaw;
}

namespace {
std::map<HWND, long> g_answers;  // by bridge
}  // namespace

// Uses find rather than the index operator, so asking about a null or unknown window adds no
// entry.
long AutomationAnswers(HWND bridge) {
    const auto found = g_answers.find(bridge);
    return found == g_answers.end() ? 0 : found->second;
}

// Call it only after AnswersAutomation returned true, since the function pointer is used here
// without a check.
LRESULT AnswerAutomation(HWND bridge, WPARAM wParam, LPARAM lParam) {
    ++g_answers[bridge];
    Element* root = new (std::nothrow) Element(bridge, Kind::kRoot);
    if (!root) return 0;
    const LRESULT result = Automation().returnRaw(bridge, wParam, lParam, root);
    // Drops the maker's reference; the element lives on for as long as UI Automation holds its
    // own.
    root->Release();
    return result;
}

}  // namespace standin
