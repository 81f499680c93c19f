// The settings store against a real file: what it loads and saves, that a
// group of values is one save, and that it sends nothing: a main window of
// the test's own, where the program's is, sees nothing of a load or a save
// (the clocks are only reachable through the shell's owner of them).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "config/settings_store.h"
#include "config/xml_config.h"
#include "support/test_files.h"
#include "support/test_name.h"
#include "support/xml_dump.h"

namespace {

using namespace testing_win;

// A window that counts every message it gets beyond its own creation.
class CountingWindow {
public:
    CountingWindow() {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &Procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"RavloCountingWindow";
            return RegisterClassW(&wc);
        }();
        hwnd_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CountingWindow() { DestroyWindow(hwnd_); }
    CountingWindow(const CountingWindow&) = delete;
    CountingWindow& operator=(const CountingWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    // Messages of this program's own (WM_COPYDATA records and private ones).
    const std::vector<UINT>& seen() const { return seen_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && (msg == WM_COPYDATA || msg >= WM_USER)) self->seen_.push_back(msg);
        return DefWindowProcW(window, msg, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
    std::vector<UINT> seen_;
};

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = FreshFolder(TestName()) + L"\\Horalu.xml";
        app::App().mainWindow = main_.hwnd();
    }
    void TearDown() override { app::App() = app::AppGlobals{}; }

    void ExpectNothingSent() {
        PumpPending();
        EXPECT_TRUE(main_.seen().empty()) << "the main window was told " << main_.seen().size() << " times";
    }

    std::wstring path_;
    CountingWindow main_;
};

TEST_F(SettingsStore, LoadsAndSavesWithoutSendingAnything) {
    config::XmlConfig document;
    document.Open(path_, L"Horalu");
    const int afterOpen = document.saves();
    const config::AppSettings loaded = config::LoadSettings(document);
    EXPECT_EQ(document.saves(), afterOpen + 1) << "the defaults of a first start in one save";
    EXPECT_EQ(loaded.formatIndex, 0);
    EXPECT_EQ(loaded.switchSeconds, 3);
    EXPECT_FALSE(loaded.showWeather);
    EXPECT_TRUE(loaded.place.city.empty());

    config::AppSettings chosen = loaded;
    chosen.formatText = L"HH:ff";
    chosen.formatIndex = -1;
    chosen.switchSeconds = 9;
    chosen.switchOrder = 2;
    chosen.showWeather = true;
    chosen.textSizePercent = 120;
    chosen.allTaskbars = false;
    chosen.place = {L"北京", L"北京市", L"海淀区"};
    config::SaveSettings(chosen, document);
    EXPECT_EQ(document.saves(), afterOpen + 2) << "the whole group in one save";
    config::SaveSettings(chosen, document);
    EXPECT_EQ(document.saves(), afterOpen + 2) << "nothing changed: no save";
    ExpectNothingSent();

    // What the file holds is what the next start loads.
    config::XmlConfig again;
    again.Open(path_, L"Horalu");
    const config::AppSettings reloaded = config::LoadSettings(again);
    EXPECT_EQ(reloaded.formatText, L"HH:ff");
    EXPECT_EQ(reloaded.formatIndex, -1);
    EXPECT_EQ(reloaded.switchSeconds, 9);
    EXPECT_EQ(reloaded.switchOrder, 2);
    EXPECT_TRUE(reloaded.showWeather);
    EXPECT_EQ(reloaded.textSizePercent, 120);
    EXPECT_FALSE(reloaded.allTaskbars);
    EXPECT_EQ(reloaded.place.province, L"北京");
    EXPECT_EQ(reloaded.place.city, L"北京市");
    EXPECT_EQ(reloaded.place.region, L"海淀区");
    ExpectNothingSent();
}

// Today's 宜 and 忌 on the panel: off in a file from before the setting (which
// the load leaves as it is), on only once stored so.
TEST_F(SettingsStore, ThePanelsAlmanacLineIsOffUntilChosen) {
    ASSERT_TRUE(WriteTextFile(path_,
                              "<?xml version=\"1.0\" encoding=\"utf-8\"?><Horalu><ShowSwitch Show=\"true\"/>"
                              "<Holidays Update=\"true\"/></Horalu>"));
    struct Case {
        const char* stored;  // the Almanac attribute of <Panel>, or none
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"true", true}, {"TRUE", true},
                          {"false", false}, {"1", false},   {"", false}};
    for (const Case& c : cases) {
        config::XmlConfig document;
        document.Open(path_, L"Horalu");
        if (c.stored) document.SetValue(L"Panel", L"Almanac", std::wstring(c.stored, c.stored + strlen(c.stored)));
        const config::AppSettings loaded = config::LoadSettings(document);
        EXPECT_EQ(loaded.panelAlmanac, c.on) << (c.stored ? c.stored : "none");
        if (!c.stored) {
            EXPECT_EQ(DumpXmlFile(path_).find(L"Panel"), std::wstring::npos) << "an older file keeps its shape";
        }
    }
    config::XmlConfig document;
    document.Open(path_, L"Horalu");
    config::AppSettings chosen = config::LoadSettings(document);
    chosen.panelAlmanac = true;
    config::SaveSettings(chosen, document);
    config::XmlConfig again;
    again.Open(path_, L"Horalu");
    EXPECT_TRUE(config::LoadSettings(again).panelAlmanac);
    EXPECT_NE(DumpXmlFile(path_).find(L"Panel(Almanac=true)"), std::wstring::npos) << DumpXmlFile(path_);
    ExpectNothingSent();
}

// A group goes to the file at its end, once; groups inside groups at the end
// of the outermost.
TEST_F(SettingsStore, AGroupOfValuesReachesTheFileInOneSave) {
    config::XmlConfig document;
    document.Open(path_, L"Horalu");
    const int before = document.saves();
    const std::string empty = ReadBytes(path_);
    {
        const config::XmlConfig::SaveOnce outer(document);
        EXPECT_TRUE(document.SetValue(L"A", L"x", L"1"));
        {
            const config::XmlConfig::SaveOnce inner(document);
            EXPECT_TRUE(document.SetValue(L"B", L"y", L"2"));
        }
        EXPECT_TRUE(document.SetValue(L"A", L"z", L"3"));
        EXPECT_EQ(document.GetValue(L"B", L"y"), L"2") << "memory has it at once";
        EXPECT_EQ(ReadBytes(path_), empty) << "the file only at the end";
        EXPECT_EQ(document.saves(), before);
    }
    EXPECT_EQ(document.saves(), before + 1);
    EXPECT_EQ(DumpXmlFile(path_), L"Horalu{A(x=1 z=3) B(y=2)}");
    {
        const config::XmlConfig::SaveOnce unchanged(document);
        EXPECT_FALSE(document.SetValue(L"A", L"x", L"1"));
    }
    EXPECT_EQ(document.saves(), before + 1) << "a group that changed nothing saves nothing";
    EXPECT_TRUE(document.SetValue(L"A", L"x", L"4"));
    EXPECT_EQ(document.saves(), before + 2) << "outside a group a change saves at once";
}

}  // namespace
