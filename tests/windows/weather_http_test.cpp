// The HTTP client against a real server on 127.0.0.1: only a 200 body counts,
// long bodies come whole, characters split across reads come out once, the
// agent is "GetWeb", a port where nothing listens answers empty at once, and
// a body past 1 MiB is no data.
#include <gtest/gtest.h>

#include <string>

#include "online/internet.h"
#include "support/debug_output.h"
#include "support/test_files.h"
#include "support/weather_server.h"

namespace {

using namespace testing_win;
using weather::GetWebAnsi;
using weather::GetWebUtf8;

class WebFetch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.running()) << "run through ctest: the local server starts it"; }
    WeatherServer server_;
};

TEST_F(WebFetch, OnlyTheBodyOfA200ReplyCounts) {
    const std::wstring text = L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");";
    ASSERT_TRUE(server_.Put(L"/http/page.html", Encode(text, CP_UTF8)));
    ASSERT_TRUE(server_.Put(L"/http/page.gbk", Encode(text, 936)));
    ASSERT_TRUE(server_.Put(L"/http/empty.html", ""));
    struct Case {
        const wchar_t* path;
        bool answered;
    };
    const Case cases[] = {
        {L"/http/page", true},     {L"/status/404/http/page", false},  // a body, but not the page
        {L"/http/missing", false}, {L"/status/500/http/page", false}, {L"/status/203/http/page", false},
    };
    for (const Case& c : cases) {
        const std::wstring path = c.path;
        EXPECT_EQ(GetWebUtf8(server_.Url(path + L".html")), c.answered ? text : L"") << testing::PrintToString(path);
        EXPECT_EQ(GetWebAnsi(server_.Url(path + L".gbk")), c.answered ? text : L"") << testing::PrintToString(path);
    }
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/empty.html")), L"");
    EXPECT_EQ(GetWebAnsi(server_.Url(L"/http/empty.html")), L"");
}

// The child side of the test below: one fetch, in a process that reads the
// trace switch afresh.
TEST(FetchChild, DISABLED_FetchesTheUrlItIsGiven) {
    wchar_t url[2048];
    if (!GetEnvironmentVariableW(L"RAVLO_FETCH_CHILD_URL", url, 2048)) GTEST_SKIP();
    EXPECT_EQ(GetWebUtf8(url), L"");
}

// A fetch that gives no body says why on the trace line, when the user's
// trace switch asks for one.
TEST_F(WebFetch, AFetchWithoutABodyIsTracedWhenAsked) {
    DebugOutput output;
    ASSERT_TRUE(output.started());
    ASSERT_TRUE(server_.Put(L"/http/traced.html", "a page"));
    struct Case {
        std::wstring url;
        std::string why;  // what the line says after the URL
    };
    const Case cases[] = {
        {server_.Url(L"/status/404/http/traced.html"), "status other than 200 (0x194)\n"},
        {server_.Url(L"/http/not-there.html"), "status other than 200 (0x194)\n"},
        {server_.ClosedUrl(L"/http/traced.html"), "no reply (0x"},
    };
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    SetTraceSwitch(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.url));
        SetEnvironmentVariableW(L"RAVLO_FETCH_CHILD_URL", c.url.c_str());
        DWORD pid = 0;
        const win::Handle child(LaunchProcess(
            std::wstring(L"\"") + exe + L"\" --gtest_also_run_disabled_tests --gtest_filter=FetchChild.*", &pid));
        SetEnvironmentVariableW(L"RAVLO_FETCH_CHILD_URL", nullptr);
        ASSERT_TRUE(child);
        ASSERT_EQ(WaitForSingleObject(child.get(), 60000), WAIT_OBJECT_0);
        const std::vector<std::string> lines = output.LinesOf(pid);
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        const std::string url(c.url.begin(), c.url.end());
        EXPECT_EQ(lines[0].rfind("Ravlo HTTP GET: " + url + ": " + c.why, 0), 0u) << lines[0];
    }
    SetTraceSwitch(false);
}

// Every update asks the same two URLs: a changed reply must be read afresh.
TEST_F(WebFetch, AChangedReplyIsReadAfresh) {
    ASSERT_TRUE(server_.Put(L"/http/changing.html", "first"));
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/changing.html")), L"first");
    ASSERT_TRUE(server_.Put(L"/http/changing.html", "second"));
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/changing.html")), L"second");
    ASSERT_TRUE(server_.Remove(L"/http/changing.html"));
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/changing.html")), L"");
}

// Over HTTPS: a certificate the machine trusts is taken, any other is not,
// and every fetch asks the server afresh.
TEST_F(WebFetch, OverHttpsOnlyATrustedCertificateAnswersAndEveryFetchIsFresh) {
    if (!server_.secure()) GTEST_SKIP() << "no HTTPS here (weather_server.py needs root, unshare and openssl)";
    ASSERT_TRUE(server_.Put(L"/https/changing.html", "first"));
    server_.ClearLog();
    EXPECT_EQ(GetWebUtf8(server_.SecureUrl(L"/https/changing.html")), L"first");
    ASSERT_TRUE(server_.Put(L"/https/changing.html", "second"));
    EXPECT_EQ(GetWebUtf8(server_.SecureUrl(L"/https/changing.html")), L"second");
    EXPECT_EQ(GetWebUtf8(server_.SecureUrl(L"/https/changing.html")), L"second");
    EXPECT_EQ(server_.Log().size(), 3u) << "none from a cache";
    EXPECT_EQ(GetWebUtf8(server_.UntrustedUrl(L"/https/changing.html")), L"") << "a certificate nobody vouches for";
}

// 5000 bytes of UTF-8 with three-byte characters across both 2024-byte
// boundaries, sent all at once and in pieces of the read size.
TEST_F(WebFetch, ALongBodyComesWhole) {
    std::wstring text;
    while (Encode(text, CP_UTF8).size() < 4990) text += L"晴转多云 27℃~14℃, ";
    while (Encode(text, CP_UTF8).size() < 5000) text += L"x";
    ASSERT_EQ(Encode(text, CP_UTF8).size(), 5000u);
    ASSERT_TRUE(server_.Put(L"/http/5000.html", Encode(text, CP_UTF8)));
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/5000.html")), text);
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/trickle/2024,2024/http/5000.html")), text);
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/trickle/1000,1,2000,7/http/5000.html")), text);
}

TEST_F(WebFetch, ACharacterSplitAcrossReadsComesOutOnce) {
    // The first read ends after the first of the three bytes of 晴.
    const std::wstring utf8Text = std::wstring(2023, L'a') + L"晴" + std::wstring(100, L'b');
    ASSERT_TRUE(server_.Put(L"/http/split.html", Encode(utf8Text, CP_UTF8)));
    const std::wstring got = GetWebUtf8(server_.Url(L"/trickle/2024/http/split.html"));
    EXPECT_EQ(got, utf8Text);
    EXPECT_EQ(got.find(L'\xFFFD'), std::wstring::npos);

    // The same for the location reply: 1024-byte reads, a GBK character split 1 + 1.
    const std::wstring gbkText = std::wstring(1023, L' ') + L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");";
    ASSERT_TRUE(server_.Put(L"/http/split-gbk", Encode(gbkText, 936)));
    EXPECT_EQ(GetWebAnsi(server_.Url(L"/trickle/1024/http/split-gbk")), gbkText);
    EXPECT_EQ(GetWebAnsi(server_.Url(L"/http/split-gbk")), gbkText);
}

TEST_F(WebFetch, AsksAsGetWeb) {
    ASSERT_TRUE(server_.Put(L"/http/agent.html", "x"));
    server_.ClearLog();
    GetWebUtf8(server_.Url(L"/http/agent.html"));
    GetWebAnsi(server_.Url(L"/http/agent.html"));
    // Without an agent of its own, a request is named after the program.
    EXPECT_EQ(weather::HttpGet(server_.Url(L"/http/agent.html"), nullptr).status, 200u);
    const auto log = server_.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].agent, "GetWeb");
    EXPECT_EQ(log[1].agent, "GetWeb");
    EXPECT_EQ(log[2].agent, "weather_tests");
}

TEST_F(WebFetch, APortWhereNothingListensAnswersEmptyAtOnce) {
    const ULONGLONG from = GetTickCount64();
    EXPECT_EQ(GetWebUtf8(server_.ClosedUrl(L"/data/101010100.html")), L"");
    EXPECT_EQ(GetWebAnsi(server_.ClosedUrl(L"/ipaddress")), L"");
    // Refused connections fail at once; this bound only catches a hang.
    EXPECT_LT(GetTickCount64() - from, 10000u);
}

TEST_F(WebFetch, ABodyPastOneMebibyteIsNoData) {
    const std::string full(weather::kMaxBodyBytes, 'x');
    ASSERT_TRUE(server_.Put(L"/http/1m.html", full));
    ASSERT_TRUE(server_.Put(L"/http/1m+1.html", full + "x"));
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/1m.html")).size(), weather::kMaxBodyBytes);
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/http/1m+1.html")), L"");
    EXPECT_EQ(GetWebAnsi(server_.Url(L"/http/1m+1.html")), L"");
}

// A server that takes the request and never answers, and one that drips its
// reply a byte a second: each request ends within its limits, with no data.
// The bounds are generous; they catch a hang, not a speed.
TEST_F(WebFetch, ASilentOrDrippingServerCostsAtMostTheLimits) {
    ASSERT_TRUE(server_.Put(L"/http/slow.html", std::string(100, 'x')));
    ULONGLONG from = GetTickCount64();
    EXPECT_EQ(GetWebUtf8(server_.Url(L"/silent/120/http/slow.html")), L"");
    const ULONGLONG silent = GetTickCount64() - from;
    EXPECT_GE(silent, weather::kStepTimeoutMs - 1000) << "the receive time-out, not an error at once";
    EXPECT_LT(silent, weather::kRequestLimitMs + 5000);

    // The overall limit, with a short one so the test stays short: 100 bytes
    // at a byte a second would take 100 s.
    from = GetTickCount64();
    const weather::HttpReply dripped = weather::HttpGet(server_.Url(L"/drip/1000/http/slow.html"), L"GetWeb", 3000);
    EXPECT_EQ(dripped.body, "");
    EXPECT_LT(GetTickCount64() - from, 3000u + 5000u);
    // The same request with room enough is read whole.
    EXPECT_EQ(weather::HttpGet(server_.Url(L"/drip/1/http/slow.html"), L"GetWeb", 20000).body, std::string(100, 'x'));
}

// The location reply is read by its own encoding, whatever the system's code
// page: UTF-8 when valid, else the charset it names, else GBK.
TEST_F(WebFetch, TheLocationReplyIsDecodedByItsOwnEncoding) {
    const std::wstring text = L"var ip=\"61.140.93.216\";var id=\"101280101\";var addr=\"广东,广州,广州\";";
    struct Case {
        UINT codePage;
        const wchar_t* contentType;
    };
    for (const Case& c : {Case{CP_UTF8, L"text/html; charset=utf-8"}, Case{CP_UTF8, L""},
                          Case{936, L"text/html; charset=utf-8"}, Case{936, L"text/html; charset=GBK"},
                          Case{936, L"text/javascript"}, Case{CP_UTF8, L"text/html; charset=\"gb2312\""}}) {
        EXPECT_EQ(weather::DecodeByOwnEncoding(Encode(text, c.codePage), c.contentType), text)
            << c.codePage << " " << testing::PrintToString(std::wstring(c.contentType));
    }
}

}  // namespace
