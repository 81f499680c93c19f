// UI Automation's core client functions, looked up at run time: the MinGW
// headers declare none of them, and every Windows since 7 has them in
// uiautomationcore.dll. Their declarations follow the system's documentation.
#include "clocks/uia_clock.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "win/handles.h"
#include "win/taskbar_windows.h"

namespace clocks {
namespace {

DECLARE_HANDLE(AutomationNode);

struct Condition {
    int conditionType;  // 0: true for every element
};
struct CacheRequest {
    Condition* viewCondition;
    int scope;  // 1: the element alone
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode;  // 1: full
};

using NodeFromHandleFn = HRESULT(WINAPI*)(HWND, AutomationNode*);
using NavigateFn = HRESULT(WINAPI*)(AutomationNode, int, Condition*, CacheRequest*, SAFEARRAY**, BSTR*);
using PropertyFn = HRESULT(WINAPI*)(AutomationNode, int, VARIANT*);
using NodeFromVariantFn = HRESULT(WINAPI*)(VARIANT*, AutomationNode*);
using NodeReleaseFn = BOOL(WINAPI*)(AutomationNode);

constexpr int kFirstChild = 3;
constexpr int kNextSibling = 1;
constexpr int kBoundingRectangleProperty = 30001;
constexpr int kNameProperty = 30005;
constexpr int kClassNameProperty = 30012;
constexpr int kMaxDepth = 6;
constexpr int kMaxElements = 300;

struct Api {
    NodeFromHandleFn nodeFromHandle = nullptr;
    NavigateFn navigate = nullptr;
    PropertyFn property = nullptr;
    NodeFromVariantFn nodeFromVariant = nullptr;
    NodeReleaseFn release = nullptr;
    bool ready() const { return nodeFromHandle && navigate && property && nodeFromVariant && release; }
};

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Api& Automation() {
    static const Api api = [] {
        Api a;
        // Kept loaded for the process: a walk given up may still be running.
        if (const HMODULE m = LoadLibraryW(L"uiautomationcore.dll")) {
            a.nodeFromHandle = Lookup<NodeFromHandleFn>(m, "UiaNodeFromHandle");
            a.navigate = Lookup<NavigateFn>(m, "UiaNavigate");
            a.property = Lookup<PropertyFn>(m, "UiaGetPropertyValue");
            a.nodeFromVariant = Lookup<NodeFromVariantFn>(m, "UiaHUiaNodeFromVariant");
            a.release = Lookup<NodeReleaseFn>(m, "UiaNodeRelease");
        }
        return a;
    }();
    return api;
}

void ReleaseNode(AutomationNode node) noexcept { Automation().release(node); }
using Node = win::Unique<win::CloseWith<AutomationNode, &ReleaseNode>>;

std::wstring TextProperty(const Api& api, AutomationNode node, int property) {
    win::Variant value;
    if (FAILED(api.property(node, property, value.put())) || value.get().vt != VT_BSTR) return {};
    return win::BstrText(value.get().bstrVal);
}

bool RectProperty(const Api& api, AutomationNode node, RECT& rect) {
    win::Variant value;
    if (FAILED(api.property(node, kBoundingRectangleProperty, value.put())) || value.get().vt != (VT_ARRAY | VT_R8) ||
        !value.get().parray)
        return false;
    SAFEARRAY* a = value.get().parray;
    LONG low = 0, high = -1;
    if (FAILED(SafeArrayGetLBound(a, 1, &low)) || FAILED(SafeArrayGetUBound(a, 1, &high)) || high - low + 1 < 4)
        return false;
    double v[4];
    for (LONG i = 0; i < 4; ++i) {
        LONG at = low + i;
        if (FAILED(SafeArrayGetElement(a, &at, &v[i]))) return false;
    }
    if (v[2] <= 0 || v[3] <= 0) return false;
    rect = {static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
            static_cast<LONG>(v[1] + v[3])};
    return true;
}

// The element `direction` of `node` (its first child, its next sibling).
Node Step(const Api& api, AutomationNode node, int direction) {
    Condition all{0};
    CacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
    win::SafeArray data;
    win::Bstr tree;
    if (FAILED(api.navigate(node, direction, &all, &request, data.put(), tree.put())) || !data) return Node();
    LONG at[2] = {0, 0};
    win::Variant element;
    if (SafeArrayGetDim(data.get()) != 2 || FAILED(SafeArrayGetElement(data.get(), at, element.put()))) return Node();
    AutomationNode found = nullptr;
    VARIANT v = element.get();
    // The node holds a reference of its own; the variant's goes with it.
    if (FAILED(api.nodeFromVariant(&v, &found))) return Node();
    return Node(found);
}

struct Walk {
    const Api& api;
    int hour, minute, previousHour, previousMinute;
    int visited = 0;
    AutomationClock result;

    bool IsClock(const std::wstring& cls, const std::wstring& name) const {
        return cls.rfind(L"SystemTray.", 0) == 0 &&
               (NameHoldsTime(name, hour, minute) || NameHoldsTime(name, previousHour, previousMinute));
    }

    bool Visit(AutomationNode node, int depth) {
        if (++visited > kMaxElements) return false;
        const std::wstring name = TextProperty(api, node, kNameProperty);
        if (IsClock(TextProperty(api, node, kClassNameProperty), name)) {
            result.found = true;
            result.name = name;
            result.hasRect = RectProperty(api, node, result.rect);
            return true;
        }
        if (depth >= kMaxDepth) return false;
        for (Node child = Step(api, node, kFirstChild); child; child = Step(api, child.get(), kNextSibling))
            if (Visit(child.get(), depth + 1)) return true;
        return false;
    }
};

AutomationClock Search(HWND bar) {
    const Api& api = Automation();
    AutomationClock none;
    if (!api.ready()) return none;
    const win::ComInit com = win::InitializeCom(COINIT_MULTITHREADED);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const int minutes = now.wHour * 60 + now.wMinute + 24 * 60 - 1;  // and the minute before, at a turn
    Walk walk{api, now.wHour, now.wMinute, (minutes / 60) % 24, minutes % 60};
    // The composition bridges first: on Windows 11 the clock is in one.
    HWND start[8] = {};
    int n = 0;
    for (HWND child = FindWindowExW(bar, nullptr, taskbar::kBridgeClass, nullptr); child && n < 7;
         child = FindWindowExW(bar, child, taskbar::kBridgeClass, nullptr))
        start[n++] = child;
    start[n++] = bar;
    for (int i = 0; i < n; ++i) {
        Node root;
        if (FAILED(api.nodeFromHandle(start[i], root.put())) || !root) continue;
        if (walk.Visit(root.get(), 0)) return walk.result;
    }
    return none;
}

}  // namespace

bool NameHoldsTime(const std::wstring& name, int hour, int minute) {
    wchar_t mm[4];
    swprintf(mm, 4, L"%02d", minute);
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    for (const int h : {hour, twelve}) {
        for (const std::wstring& form :
             {std::to_wstring(h) + L":" + mm, (h < 10 ? L"0" + std::to_wstring(h) : std::to_wstring(h)) + L":" + mm}) {
            for (std::size_t at = name.find(form); at != std::wstring::npos; at = name.find(form, at + 1)) {
                // Whole numbers only: "11:05" does not hold "1:05".
                const bool digitBefore = at > 0 && iswdigit(name[at - 1]);
                const std::size_t end = at + form.size();
                const bool digitAfter = end < name.size() && iswdigit(name[end]);
                if (!digitBefore && !digitAfter) return true;
            }
        }
    }
    return false;
}

namespace {

// A walk on a thread of its own, which may outlast whoever waits for it.
struct PendingWalk {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    AutomationClock result;

    // The answer once the walk has ended within `ms`.
    bool Wait(DWORD ms, AutomationClock& answer) {
        std::unique_lock<std::mutex> hold(lock);
        if (!done.wait_for(hold, std::chrono::milliseconds(ms), [&] { return finished; })) return false;
        answer = result;
        return true;
    }
};

// The one walk of the program that may still run: a shell slow to answer one
// walk is not asked a second time meanwhile, and no two walks of ours ever
// wait on the taskbar's thread at once.
std::shared_ptr<PendingWalk>& LastWalk() {
    static std::shared_ptr<PendingWalk> last;
    return last;
}

bool WalkRunning() {
    AutomationClock ignored;
    const std::shared_ptr<PendingWalk>& last = LastWalk();
    return last && !last->Wait(0, ignored);
}

std::shared_ptr<PendingWalk> StartWalk(HWND bar) {
    try {
        auto walk = std::make_shared<PendingWalk>();
        std::thread([walk, bar] {
            AutomationClock found;
            try {
                found = Search(bar);
            } catch (...) {
            }
            const std::lock_guard<std::mutex> hold(walk->lock);
            walk->result = found;
            walk->finished = true;
            walk->done.notify_one();
        }).detach();
        LastWalk() = walk;
        return walk;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

AutomationClock FindAutomationClock(HWND bar, DWORD budgetMs) {
    AutomationClock answer;
    const std::shared_ptr<PendingWalk> walk = WalkRunning() ? nullptr : StartWalk(bar);
    if (!walk || !walk->Wait(budgetMs, answer)) return {};
    return answer;
}

RECT AutomationClockRect(HWND bar, const RECT& barRect) {
    struct Kept {
        HWND bar = nullptr;
        RECT barRect{};
        ULONGLONG at = 0;
        RECT rect{};
        std::shared_ptr<PendingWalk> late;  // a walk that outlasted its budget
        ULONGLONG lateSince = 0;
    };
    static Kept kept[8];
    constexpr ULONGLONG kKeepMs = 10 * 1000;
    constexpr DWORD kBudgetMs = 200;
    // A shell that never answers: its walk is given up, and the estimate kept.
    constexpr ULONGLONG kGiveUpMs = 5 * 1000;
    const ULONGLONG now = GetTickCount64();
    Kept* slot = nullptr;  // this bar's, else the oldest
    for (Kept& k : kept)
        if (k.bar == bar) slot = &k;
    if (!slot) {
        slot = &kept[0];
        for (Kept& k : kept)
            if (k.at < slot->at) slot = &k;
        *slot = Kept{};
        slot->bar = bar;
    }
    AutomationClock clock;
    bool answered = false;
    if (slot->late) {
        // A slow shell: its late answer when it has come; no second walk meanwhile.
        answered = slot->late->Wait(0, clock);
        if (!answered && now - slot->lateSince < kGiveUpMs) return {};
        slot->late.reset();
    } else if (EqualRect(&slot->barRect, &barRect) && slot->at != 0 && now - slot->at < kKeepMs) {
        return slot->rect;
    } else if (WalkRunning()) {
        return {};  // another bar's walk, or one given up: the estimate for now
    } else if (const std::shared_ptr<PendingWalk> walk = StartWalk(bar)) {
        answered = walk->Wait(kBudgetMs, clock);
        if (!answered) {
            // The estimate for now, not kept: the next placing asks again.
            slot->late = walk;
            slot->lateSince = now;
            return {};
        }
    }
    RECT inside{};
    // An element elsewhere than on its bar is no clock of that bar.
    if (!answered || !clock.hasRect || !IntersectRect(&inside, &clock.rect, &barRect) ||
        !EqualRect(&inside, &clock.rect))
        inside = RECT{};
    slot->barRect = barRect;
    slot->at = now;
    slot->rect = inside;
    return inside;
}

}  // namespace clocks
