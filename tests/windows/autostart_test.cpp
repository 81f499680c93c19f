// Starting with Windows and the registry reader, against the registry of the
// throwaway prefix and a real check box.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/registry_key.h"
#include "config/autostart.h"
#include "protocol/product_names.h"
#include "win/handles.h"

namespace {

// Writes raw values under the current user's Run key and compares them with what the autostart
// functions and app::RegistryKey make of them. The fixture clears both value names before and
// after a test, so a test starts with neither present. The tests write through the fixture's open
// handle, while the functions under test are given none and have to find the key themselves. One
// test deletes the whole key; it closes the fixture's handle first and creates the key again at
// its end, because the teardown still uses it.
constexpr const wchar_t* kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The current user's Run key, there as on every Windows.
class RunKey : public ::testing::Test {
protected:
    void SetUp() override {
        // Opens the key if it exists and creates it if not. A failed assertion here makes gtest
        // skip the test body.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRun, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, run_.put(), nullptr),
                  ERROR_SUCCESS);
        // The results are ignored because a missing value is the usual case.
        RegDeleteValueW(run_.get(), kRunValue);
        RegDeleteValueW(run_.get(), kOlderRunValue);
    }
    void TearDown() override {
        RegDeleteValueW(run_.get(), kRunValue);
        RegDeleteValueW(run_.get(), kOlderRunValue);
        run_.reset();
    }

    void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        ASSERT_EQ(RegSetValueExW(run_.get(), name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    }
    void SetText(const wchar_t* name, const std::wstring& text) {
        // The size is in bytes and counts the terminating null: two letters give (2 + 1) * 2 = 6.
        SetRaw(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    bool HasValue(const wchar_t* name) const {
        // With no buffers the query only tells whether the value exists, whatever its type or
        // size.
        return RegQueryValueExW(run_.get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    // Shared by the helpers above. A test that closes it has to fill it again before it ends.
    win::Key run_;
};

TEST_F(RunKey, TickingWritesTheQuotedProgramPathAtOnceAndClearingDeletesIt) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring expected = std::wstring(L"\"") + exe + L"\"";

    EXPECT_TRUE(config::SetAutostart(true));
    DWORD type = 0, bytes = 0;
    // The first query passes no data buffer and so only reports type and size; the size then sets
    // the length of the buffer for the second.
    ASSERT_EQ(RegQueryValueExW(run_.get(), kRunValue, nullptr, &type, nullptr, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, (expected.size() + 1) * sizeof(wchar_t)) << "the terminating null is stored too";
    std::wstring data(bytes / sizeof(wchar_t), L'\0');
    RegQueryValueExW(run_.get(), kRunValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &bytes);
    // Comparing through c_str() stops at the stored null. The string object itself is one
    // character longer than the expected text and would not be equal.
    EXPECT_EQ(data.c_str(), expected);

    EXPECT_TRUE(config::SetAutostart(false));
    EXPECT_FALSE(HasValue(kRunValue));
    EXPECT_TRUE(config::SetAutostart(false)) << "nothing there: nothing changes";
    EXPECT_FALSE(HasValue(kRunValue));
}

// The box reads what it writes: ticked, the program starts with Windows and
// the box comes up ticked after the restart; cleared, neither. (Reading
// another value than the one written left the box cleared after every
// restart.) An older release's "Zentick" value still counts, and clearing
// the box removes it too.
TEST_F(RunKey, TheStateReadIsTheStateWritten) {
    EXPECT_FALSE(config::AutostartEnabled());
    ASSERT_TRUE(config::SetAutostart(true));
    EXPECT_TRUE(config::AutostartEnabled());
    ASSERT_TRUE(config::SetAutostart(false));
    EXPECT_FALSE(config::AutostartEnabled());

    // Neither value is left at this point, so the true answer below can only come from the older
    // name.
    SetText(kOlderRunValue, L"\"C:\\Program Files\\Zentick\\Ravlo.exe\"");
    EXPECT_TRUE(config::AutostartEnabled());
    ASSERT_TRUE(config::SetAutostart(false));
    EXPECT_FALSE(HasValue(kOlderRunValue));
    EXPECT_FALSE(config::AutostartEnabled());

    struct Case {
        DWORD type;
        std::wstring data;  // as stored, the terminating null included
        bool enabled;
    };
    // Type and content both count: a lone terminating null means off, and so does a path stored as
    // binary. The REG_DWORD row is two 2-byte characters, 1 and 0, which make the four bytes of
    // the number 1.
    const Case cases[] = {
        {REG_SZ, std::wstring(L"\"C:\\Users\\a b\\Ravlo.exe\"") + L'\0', true},
        {REG_EXPAND_SZ, std::wstring(L"%LOCALAPPDATA%\\Programs\\Ravlo\\Ravlo.exe") + L'\0', true},
        {REG_SZ, std::wstring(1, L'\0'), false},
        {REG_BINARY, std::wstring(L"C:\\Ravlo.exe") + L'\0', false},
        {REG_DWORD, std::wstring(1, L'\x1') + L'\0', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        SetRaw(kRunValue, c.type, c.data.data(), static_cast<DWORD>(c.data.size() * sizeof(wchar_t)));
        EXPECT_EQ(config::AutostartEnabled(), c.enabled);
    }
}

TEST_F(RunKey, WithoutARunKeyNothingIsWrittenAndTheAnswerSaysSo) {
    const win::Key version =
        win::OpenRegistryKey(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion", KEY_ALL_ACCESS);
    ASSERT_TRUE(version);
    // Windows keeps a deleted key until its last handle is closed, so the fixture's own handle
    // goes first.
    run_.reset();
    ASSERT_EQ(RegDeleteKeyW(version.get(), L"Run"), ERROR_SUCCESS);
    EXPECT_FALSE(config::SetAutostart(true));
    EXPECT_FALSE(win::OpenRegistryKey(version.get(), L"Run", KEY_READ)) << "nothing written";
    EXPECT_FALSE(config::AutostartEnabled());
    EXPECT_FALSE(config::SetAutostart(false));
    // The checks since the deletion are EXPECTs, so this line is reached even when they fail and
    // the key comes back for later tests.
    ASSERT_EQ(RegCreateKeyExW(version.get(), L"Run", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, run_.put(), nullptr),
              ERROR_SUCCESS);
}

// Registry data as it is stored, the terminating null included.
template <std::size_t N>
std::wstring Stored(const wchar_t (&text)[N]) {
    // N counts the literal's last null and the nulls inside it, so two strings in one literal stay
    // whole. Building from the pointer alone would stop at the first null.
    return std::wstring(text, N);
}

// The length is 3 + letters + 7 + 1 characters: 501 letters give 512 characters or 1024 bytes, 502
// give 1026 bytes.
std::wstring LongPath(std::size_t letters) { return L"C:\\" + std::wstring(letters, L'a') + L"zentick" + L'\0'; }

TEST_F(RunKey, TheZentickValueDecidesTheTest) {
    struct Case {
        std::wstring data;
        DWORD type;
        bool enabled;
    };
    // The name counts in upper or lower case, but not at the very start of the data: "zentick.exe"
    // fails, "xzentick" passes, and "zentick\zentick.exe" passes through its second occurrence at
    // index 8.
    const Case cases[] = {
        {Stored(L"\"C:\\Program Files\\Zentick\\Ravlo.exe\""), REG_SZ, true},
        {Stored(L"C:\\ZENTICK\\Ravlo.exe"), REG_SZ, true},
        {Stored(L"\"C:\\Tools\\zEnTiCk.exe\" /start"), REG_SZ, true},
        {Stored(L"%ProgramFiles%\\zentick\\Ravlo.exe"), REG_EXPAND_SZ, true},
        {Stored(L"zentick.exe"), REG_SZ, false},
        {Stored(L"Zentick"), REG_SZ, false},
        {Stored(L"zentick\\zentick.exe"), REG_SZ, true},
        {Stored(L"xzentick"), REG_SZ, true},
        {Stored(L"C:\\Other\\Ravlo.exe"), REG_SZ, false},
        {Stored(L""), REG_SZ, false},
        {LongPath(501), REG_SZ, true},   // 1024 bytes
        {LongPath(502), REG_SZ, false},  // one character more does not fit
        {L"C:\\zentick", REG_SZ, true},  // no terminating null: read to its end
        {Stored(L"C:\\zentick.exe\0C:\\other.exe\0"), REG_MULTI_SZ, true},
        {Stored(L"C:\\other.exe\0C:\\zentick.exe\0"), REG_MULTI_SZ, false},  // the first string only
        {Stored(L"C:\\zentick.exe"), REG_BINARY, false},
        {std::wstring(1, L'\x1') + L'\0', REG_DWORD, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        SetRaw(kOlderRunValue, c.type, c.data.data(), static_cast<DWORD>(c.data.size() * sizeof(wchar_t)));
        EXPECT_EQ(config::AutostartEnabled(), c.enabled);
    }
    RegDeleteValueW(run_.get(), kOlderRunValue);
    EXPECT_FALSE(config::AutostartEnabled());
}

TEST_F(RunKey, TheRegistryReaderOpensKeysAsTheyAreNamed) {
    SetText(kOlderRunValue, L"value");
    struct Case {
        const wchar_t* path;
        bool opens;
        LONG status;
    };
    const Case cases[] = {
        {L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", true, ERROR_SUCCESS},
        {L"\\\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", true, ERROR_SUCCESS},
        {L"Software\\NoSuchMaker\\NoSuchKey", false, ERROR_FILE_NOT_FOUND},
        {L"", true, ERROR_SUCCESS},
        {L"\\\\", true, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // A new reader for each row, so that no status is left over from the row before.
        app::RegistryKey key;
        EXPECT_EQ(key.SetKey(c.path), c.opens);
        EXPECT_EQ(key.lastStatus(), c.status);
    }
    app::RegistryKey key;
    key.SetKey(kRun);
    EXPECT_EQ(key.GetValueType(kOlderRunValue), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.GetValueType(L"Missing"), 0u);
    EXPECT_EQ(key.GetString(kOlderRunValue, L"fallback"), L"value");
    EXPECT_EQ(key.GetString(L"Missing", L"fallback"), L"fallback");
    // The reader had the Run key open, where this value exists. Getting the fallback shows that a
    // failed SetKey does not leave it reading the earlier key.
    key.SetKey(L"Software\\NoSuchMaker\\NoSuchKey");
    EXPECT_EQ(key.GetString(kOlderRunValue, L"fallback"), L"fallback");
}

}  // namespace
