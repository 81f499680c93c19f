// The settings document against real files: creation, change detection,
// defaults written on read, section paths, attributes and folders that get in
// the way, unreadable files, value parsing, the formatting pass, an
// interrupted save, and the failure boxes.
#include <gtest/gtest.h>

#include <windows.h>
#include <msxml2.h>

#include <climits>
#include <string>
#include <thread>

#include "app/file_replace.h"
#include "config/msxml_ids.h"
#include "config/xml_config.h"
#include "config/xml_format.h"
#include "shell/document_boxes.h"
#include "support/com_apartment.h"
#include "support/message_boxes.h"
#include "support/test_files.h"
#include "support/test_name.h"
#include "support/xml_dump.h"
#include "win/handles.h"

namespace {

using namespace testing_win;
using config::XmlConfig;

// Compares the full FILETIME value, which counts in steps of 100 ns, so even a rewrite with
// identical bytes shows once the clock has moved on.
bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }
// True for a folder as well as a file. Whatever makes the attribute query fail counts as missing.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives a test a folder named after it and the path of one document inside. The document itself is
// not made here: a test either lets Open create it or writes its own bytes first.
class XmlConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshFolder(TestName());
        path_ = folder_ + L"\\Horalu.xml";
    }
    // The hook outlives the test that sets it, so it is cleared here too. A failed ASSERT leaves
    // the test body early and would skip a reset written there, and the next test's saves would
    // then run into the hook.
    void TearDown() override { app::SetBeforeReplaceHook(nullptr); }

    // Reads the file on disk, not the document in memory. The text has the form Name(key=value
    // key=value){child child}: Horalu{S(first=1 second=2)} is a root Horalu with one child S that
    // carries two attributes. Order counts, as the tests compare whole strings.
    std::wstring Dump() const { return DumpXmlFile(path_); }
    // Lets the clock tick on, so that a rewrite would show in the file's time.
    static void LetTimePass() { Sleep(30); }

    // folder_ has no backslash at its end, so names joined to it bring their own.
    std::wstring folder_, path_;
};

TEST_F(XmlConfigFile, BindingCreatesAMissingFileAtOnceWithDeclarationAndRoot) {
    struct Case {
        const wchar_t* relative;  // below the test folder
        const wchar_t* file;      // where it lands, below the test folder
    };
    // The second case needs two folders that do not exist yet. The third goes through a folder
    // that is never made: \sub\..\dotted.xml has to be folded to \dotted.xml before use, and
    // path() must report the folded form.
    const Case cases[] = {
        {L"\\Horalu.xml", L"\\Horalu.xml"},
        {L"\\missing\\nested\\Weatherlist.xml", L"\\missing\\nested\\Weatherlist.xml"},
        {L"\\sub\\..\\dotted.xml", L"\\dotted.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.relative, c.relative + wcslen(c.relative)));
        XmlConfig document;
        document.Open(folder_ + c.relative, L"Horalu");
        const std::wstring file = folder_ + c.file;
        EXPECT_EQ(document.path(), file);
        const std::string bytes = ReadBytes(file);
        // Searching backwards from position 0 can match only at the very start, so this says that
        // the bytes begin with the declaration, with nothing in front of it.
        EXPECT_EQ(bytes.rfind("<?xml version", 0), 0u) << bytes;
        EXPECT_EQ(DumpXmlFile(file), L"Horalu");
        // A save writes a copy named .tmp first and then puts it in the file's place, so a .tmp
        // still there would mean an unfinished save.
        EXPECT_FALSE(Exists(file + L".tmp"));
    }
}

TEST_F(XmlConfigFile, ARelativeNameIsTakenFromTheProgramFolder) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring expected = exe;
    expected = expected.substr(0, expected.rfind(L'\\') + 1) + L"relative-document.xml";
    // This file lies beside the test program, not in the fresh test folder, so one left by an
    // earlier run has to go first. Otherwise Open could find it and the test would not show that
    // it creates one. It is removed again at the end for the same reason.
    DeleteFileW(expected.c_str());
    XmlConfig document;
    document.Open(L"relative-document.xml", L"Root");
    EXPECT_EQ(document.path(), expected);
    EXPECT_EQ(DumpXmlFile(expected), L"Root");
    DeleteFileW(expected.c_str());
}

TEST_F(XmlConfigFile, OnlyAChangedValueRewritesTheFile) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    EXPECT_TRUE(document.SetValue(L"DateFormat", L"FormatString", L"HH:ff"));
    EXPECT_EQ(Dump(), L"Horalu{DateFormat(FormatString=HH:ff)}");

    struct Case {
        const wchar_t* value;
        bool changes;
    };
    // The cases build on one another, each compared with the value the one before it left. HH:ff
    // is already stored, so the first changes nothing. hh:ff differs only in case and still counts
    // as a change, and so does emptying a value that had text.
    const Case cases[] = {{L"HH:ff", false}, {L"hh:ff", true}, {L"hh:ff", false}, {L"", true}, {L"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << std::string(c.value, c.value + wcslen(c.value)));
        // Time and bytes are taken before the pause, so a rewrite during SetValue gets a later
        // time. Taken after it, a quick rewrite could fall on the same clock tick and go unseen.
        const FILETIME before = WriteTime(path_);
        const std::string bytes = ReadBytes(path_);
        LetTimePass();
        EXPECT_EQ(document.SetValue(L"DateFormat", L"FormatString", c.value), c.changes);
        EXPECT_EQ(document.GetValue(L"DateFormat", L"FormatString"), c.value);
        // Checked in both directions: a change must move the file's time, and a call that changes
        // nothing must leave it alone.
        EXPECT_EQ(!SameTime(before, WriteTime(path_)), c.changes);
        if (!c.changes) {
            EXPECT_EQ(ReadBytes(path_), bytes);
        }
    }
    // Setting a key that is missing to the empty text changes nothing either.
    const FILETIME before = WriteTime(path_);
    LetTimePass();
    // A missing key reads as empty text, so there is no difference to store. The dump below shows
    // that no empty attribute Missing was added either.
    EXPECT_FALSE(document.SetValue(L"DateFormat", L"Missing", L""));
    EXPECT_TRUE(SameTime(before, WriteTime(path_)));
    EXPECT_EQ(Dump(), L"Horalu{DateFormat(FormatString=)}");
}

TEST_F(XmlConfigFile, ReadsWriteTheDefaultsOfNumbersAndSwitchesButNotOfTexts) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    enum Kind { Text, Number, Switch };
    // Brings the three kinds of read to one text form so that a single table can hold them. A
    // switch comes back as 0 or 1, although the file stores it as false or true.
    auto read = [&](Kind kind, const wchar_t* section, const wchar_t* key) {
        switch (kind) {
            case Text: return document.ReadString(section, key);
            case Number: return std::to_wstring(document.ReadInt(section, key));
            case Switch: break;
        }
        return std::to_wstring(document.ReadBool(section, key));
    };
    struct Case {
        const char* what;
        const wchar_t* stored;  // set before the read; null leaves the key as it is
        Kind kind;
        const wchar_t *section, *key;
        std::wstring returned;
        std::wstring file;  // afterwards
    };
    // The rows run in order on one document, so the file column adds up. The first read leaves the
    // file as a bare root, yet Texts turns up in the second row: the read made the element in
    // memory, and the next save, caused by the default for Count, carried it along. An empty
    // number or switch is replaced by its default, while a word such as many reads as 0 and stays
    // in the file.
    const Case cases[] = {
        {"a missing text writes nothing", nullptr, Text, L"Texts", L"Name", L"", L"Horalu"},
        {"a missing number writes 0", nullptr, Number, L"Numbers", L"Count", L"0", L"Horalu{Texts Numbers(Count=0)}"},
        {"a missing switch writes false", nullptr, Switch, L"Switches", L"On", L"0",
         L"Horalu{Texts Numbers(Count=0) Switches(On=false)}"},
        {"a present number stays", L"12", Number, L"Numbers", L"Count", L"12",
         L"Horalu{Texts Numbers(Count=12) Switches(On=false)}"},
        {"an empty number becomes 0", L"", Number, L"Numbers", L"Count", L"0",
         L"Horalu{Texts Numbers(Count=0) Switches(On=false)}"},
        {"a word in a number stays as it is", L"many", Number, L"Numbers", L"Count", L"0",
         L"Horalu{Texts Numbers(Count=many) Switches(On=false)}"},
        {"an empty switch becomes false", L"", Switch, L"Switches", L"On", L"0",
         L"Horalu{Texts Numbers(Count=many) Switches(On=false)}"},
        {"a present text stays", L"x", Text, L"Texts", L"Name", L"x",
         L"Horalu{Texts(Name=x) Numbers(Count=many) Switches(On=false)}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Null and empty text differ here: null skips the write, while empty text stores an empty
        // value that the read then has to deal with.
        if (c.stored) document.SetValue(c.section, c.key, c.stored);
        EXPECT_EQ(read(c.kind, c.section, c.key), c.returned);
        EXPECT_EQ(Dump(), c.file);
    }
}

TEST_F(XmlConfigFile, SeparatorsOfAnyKindReachTheSameElement) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    ASSERT_TRUE(document.SetValue(L"A/B", L"k", L"v"));
    for (const wchar_t* path : {L"A/B", L"A\\B", L"A//B", L"A/B/", L"/A/B", L"\\A\\\\B\\", L"//A/B//"}) {
        SCOPED_TRACE(testing::Message() << std::string(path, path + wcslen(path)));
        EXPECT_EQ(document.GetValue(path, L"k"), L"v");
        // Goes back to the root before the walk. True from SetPath then means that no step had to
        // be created, even though creating was allowed.
        ASSERT_TRUE(document.ResetPos());
        EXPECT_TRUE(document.SetPath(path, true)) << "every step exists";
    }
    // One A holding one B: none of the spellings made an extra element, and empty steps between
    // doubled separators were skipped.
    EXPECT_EQ(Dump(), L"Horalu{A{B(k=v)}}");

    // The empty path is the root itself.
    for (const wchar_t* path : {L"", L"/", L"\\\\"}) {
        ASSERT_TRUE(document.ResetPos());
        // Remembers the pointer itself, so the comparison below asks for the very same element and
        // not just one with the same name.
        const IXMLDOMElement* root = document.CurrentElement();
        EXPECT_TRUE(document.SetPath(path, true));
        EXPECT_EQ(document.CurrentElement(), root);
    }
    EXPECT_TRUE(document.SetValue(L"", L"top", L"1"));
    EXPECT_EQ(Dump(), L"Horalu(top=1){A{B(k=v)}}");
}

// SetPath returns true only if the whole path was there already. False therefore has two meanings,
// missing and just created, and a caller who passes true must not take it for a failure.
TEST_F(XmlConfigFile, AWalkTellsWhetherItHadToCreate) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    ASSERT_TRUE(document.ResetPos());
    EXPECT_FALSE(document.SetPath(L"X/Y", false)) << "missing, not created";
    ASSERT_TRUE(document.ResetPos());
    // Creating X/Y here also proves that the call above left nothing behind; had it made the
    // elements, this one would return true.
    EXPECT_FALSE(document.SetPath(L"X/Y", true)) << "created";
    ASSERT_TRUE(document.ResetPos());
    EXPECT_TRUE(document.SetPath(L"X/Y", true)) << "now there";
    ASSERT_TRUE(document.ResetPos());
    // X is there and only Z is new, but one created step is enough for false.
    EXPECT_FALSE(document.SetPath(L"X/Z", true)) << "one step created";
    EXPECT_EQ(Dump(), L"Horalu") << "created elements wait for the next save";
    // A change somewhere else in the document triggers the save, and the whole tree goes to disk
    // with it, including the still empty Y and Z.
    EXPECT_TRUE(document.SetValue(L"Other", L"k", L"v"));
    EXPECT_EQ(Dump(), L"Horalu{X{Y Z} Other(k=v)}");
}

TEST_F(XmlConfigFile, AReadOnlyFileIsWrittenAndLeftWritableWithItsOtherAttributes) {
    {
        XmlConfig document;
        document.Open(path_, L"Horalu");
        document.SetValue(L"S", L"k", L"old");
    }
    // Two attributes, because the save has to treat them differently: read-only stands in the way
    // of replacing the file and is dropped, while hidden must be carried over to the new file.
    ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    XmlConfig document;
    document.Open(path_, L"Horalu");
    EXPECT_TRUE(document.SetValue(L"S", L"k", L"new"));
    EXPECT_EQ(Dump(), L"Horalu{S(k=new)}");
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(Exists(path_ + L".tmp"));
}

TEST_F(XmlConfigFile, AFolderDeletedWhileRunningIsMadeAgainByTheNextChange) {
    const std::wstring config = folder_ + L"\\Ravlo\\Config";
    const std::wstring file = config + L"\\Horalu.xml";
    XmlConfig document;
    document.Open(file, L"Horalu");
    ASSERT_TRUE(document.SetValue(L"S", L"first", L"1"));
    // From the inside out, since RemoveDirectoryW removes only an empty folder. That these calls
    // succeed also shows that the save left no other file in Config.
    ASSERT_TRUE(DeleteFileW(file.c_str()));
    ASSERT_TRUE(RemoveDirectoryW(config.c_str()));
    ASSERT_TRUE(RemoveDirectoryW((folder_ + L"\\Ravlo").c_str()));

    EXPECT_EQ(document.GetValue(L"S", L"first"), L"1") << "memory keeps what was there";
    EXPECT_FALSE(Exists(file)) << "reading writes nothing";
    EXPECT_TRUE(document.SetValue(L"S", L"second", L"2"));
    // The value first is back on disk too, because a save writes the whole document and not just
    // the latest change.
    EXPECT_EQ(DumpXmlFile(file), L"Horalu{S(first=1 second=2)}");
}

// Files beside the document whose name starts with its own.
std::vector<std::wstring> Beside(const std::wstring& path, const std::wstring& suffix) {
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((path + suffix + L"*").c_str(), &data);
    // Nothing was opened in this case, so there is no handle to pass to FindClose.
    if (find == INVALID_HANDLE_VALUE) return found;
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
    // The first match arrived with FindFirstFileW, so it has to be stored before asking for the
    // next one; a plain while loop would lose it.
    do found.push_back(folder + data.cFileName);
    while (FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

// A file that is not a document of ours is never lost and never read: it is
// kept under a name of its own beside it (one box says where), and a new
// document takes its place, so that later changes are stored.
TEST_F(XmlConfigFile, AFileThatIsNotOursIsKeptAsideOnceAndANewOneStarted) {
    const std::wstring secret = folder_ + L"\\secret.txt";
    ASSERT_TRUE(WriteTextFile(secret, "geheim"));
    // Well-formed XML whose attribute k refers to the content of secret.txt. If the parser
    // resolved the entity, the text geheim would turn up as a value, which the check on S and k
    // further down rules out.
    const std::string entity = "<?xml version='1.0'?><!DOCTYPE Horalu [<!ENTITY s SYSTEM 'file:///" +
                               std::string(secret.begin(), secret.end()) + "'>]><Horalu><S k='&s;'/></Horalu>";
    // Also well-formed and with the right root, so size alone is the reason for refusal: the
    // padding is exactly 1024 * 1024 bytes, and the tags around it push the file over that.
    const std::string huge = "<Horalu><S k='1'/>" + std::string(1024 * 1024, ' ') + "</Horalu>";
    struct Case {
        const char* what;
        std::string content;
    };
    // The binary content is given with its length of 4, since it holds a zero byte and would
    // otherwise end after two bytes.
    const Case cases[] = {
        {"garbage", "this is not XML"},
        {"cut off mid-element", "<?xml version='1.0'?><Horalu><DateFormat FormatString='HH:ff' FormatIn"},
        {"empty", ""},
        {"binary", std::string("\xff\xfe\x00\x01", 4)},
        {"another root", "<?xml version='1.0'?><Other k='1'/>"},
        {"a DTD with an external entity", entity},
        {"over 1 MiB", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case had set aside, so that the count of exactly one kept file
        // below belongs to this case.
        for (const std::wstring& old : Beside(path_, L".unreadable")) DeleteFileW(old.c_str());
        ASSERT_TRUE(WriteTextFile(path_, c.content));
        XmlConfig document;
        const auto boxes = BoxesShownBy([&] { shell::OpenShown(document, path_, L"Horalu"); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(L"Horalu.xml.unreadable-"), std::wstring::npos) << "the box names the kept file";
        const auto kept = Beside(path_, L".unreadable");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.content) << "kept as it was";
        EXPECT_EQ(Dump(), L"Horalu") << "a new document in its place";
        // Everything works from here on, without another box.
        const auto later = BoxesShownBy([&] {
            // Reading the missing number writes n=0 into the new document, which is why n stands
            // before k in the final dump. It also shows that the value S k='1' of the oversized
            // file was not taken over.
            EXPECT_EQ(document.ReadInt(L"S", L"n"), 0);
            EXPECT_NE(document.GetValue(L"S", L"k"), L"geheim");
            EXPECT_TRUE(document.SetValue(L"S", L"k", L"2"));
        });
        EXPECT_TRUE(later.empty());
        EXPECT_EQ(Dump(), L"Horalu{S(n=0 k=2)}");
    }
    // A second unreadable file of the same second gets a name of its own.
    // The store itself shows nothing: it says where the file went.
    ASSERT_TRUE(WriteTextFile(path_, "garbage again"));
    XmlConfig again;
    std::vector<config::DocumentFault> faults;
    // Open called directly returns its faults to the caller. The box in the cases above came from
    // shell::OpenShown, so the same fault has to pass here without one.
    EXPECT_TRUE(BoxesShownBy([&] { faults = again.Open(path_, L"Horalu"); }).empty());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, config::DocumentFault::Kind::kSetAside);
    EXPECT_EQ(ReadBytes(faults[0].aside), "garbage again");
    XmlConfig third;
    ASSERT_TRUE(WriteTextFile(path_, "and again"));
    BoxesShownBy([&] { third.Open(path_, L"Horalu"); });
    EXPECT_GE(Beside(path_, L".unreadable").size(), 2u) << "never overwritten";
}

// A save whose file does not read back (a disk error after the write) keeps
// the document in memory: the next write still carries every value.
TEST_F(XmlConfigFile, ASaveThatDoesNotReadBackKeepsTheDocumentInMemory) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    ASSERT_TRUE(document.SetValue(L"S", L"first", L"1"));
    // The hook is called with the finished copy, before it takes the file's place. Overwriting the
    // copy with cut-off XML and returning true lets the save go on, so the broken text is what
    // lands in the file.
    app::SetBeforeReplaceHook([](const std::wstring& copy, const std::wstring&) {
        return WriteTextFile(copy, "<Horalu><S first='1'");  // what lands on disk is broken
    });
    // True here says that the value changed in memory; it says nothing about how the save went.
    EXPECT_TRUE(document.SetValue(L"S", L"second", L"2"));
    app::SetBeforeReplaceHook(nullptr);
    EXPECT_EQ(document.GetValue(L"S", L"first"), L"1");
    EXPECT_EQ(document.GetValue(L"S", L"second"), L"2");
    // By now the file on disk is unreadable, so first and second can come only from memory.
    // Reloading the document after the bad save would have lost them.
    EXPECT_TRUE(document.SetValue(L"S", L"third", L"3"));
    EXPECT_EQ(Dump(), L"Horalu{S(first=1 second=2 third=3)}");
}

// Characters XML 1.0 cannot carry never reach the file, wherever a value
// comes from: the file still reads back with every earlier value.
TEST_F(XmlConfigFile, CharactersXmlCannotCarryAreLeftOut) {
    XmlConfig document;
    document.Open(path_, L"Weatherlist");
    document.SetRootName(L"Weatherlist");
    ASSERT_TRUE(document.SetValue(L"Weather1", L"Date", L"2026-12-18"));
    // Left out are the control characters U+0001 and U+001F, the two surrogates without a partner,
    // 0xD800 before B and 0xDC00 after it, and U+FFFE. The tab stays because XML allows it, and
    // 0xD83D with 0xDE00 stays because the two form one valid character. The check must therefore
    // look at pairs, not at single units.
    const std::wstring raw = std::wstring(L"晴\x01转\x1f多云\tA") + wchar_t(0xD800) + L"B" + wchar_t(0xDC00) +
                             wchar_t(0xFFFE) + L"C" + wchar_t(0xD83D) + wchar_t(0xDE00);
    EXPECT_TRUE(document.SetValue(L"Weather1", L"Weather", raw));
    const std::wstring kept = std::wstring(L"晴转多云\tABC") + wchar_t(0xD83D) + wchar_t(0xDE00);
    EXPECT_EQ(document.GetValue(L"Weather1", L"Weather"), kept);
    XmlConfig reread;
    reread.Open(path_, L"Weatherlist");
    EXPECT_EQ(reread.GetValue(L"Weather1", L"Date"), L"2026-12-18");
    EXPECT_EQ(reread.GetValue(L"Weather1", L"Weather"), kept);
    // The new value has to be cleaned before it is compared with the stored one. Comparing the raw
    // text would find a difference each time and rewrite the file for nothing.
    EXPECT_FALSE(document.SetValue(L"Weather1", L"Weather", raw)) << "the same value once cleaned: no change";
}

// Switches are true only for the word true in any case; numbers read the
// way the C library's wcstol reads them in base 10.
TEST_F(XmlConfigFile, ValuesReadAsSwitchesAndNumbers) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    struct Case {
        const wchar_t* text;
        bool asSwitch;
        int asNumber;
    };
    // clang-format off: a table laid out by hand
    const Case cases[] = {
        {L"true", true, 0},
        {L"TRUE", true, 0},
        {L"True", true, 0},
        {L"tRuE", true, 0},
        {L"false", false, 0},
        {L"yes", false, 0},
        {L" true", false, 0},
        {L"true ", false, 0},
        {L"truex", false, 0},
        {L"1", false, 1},
        {L"-1", false, -1},
        {L"42", false, 42},
        {L"  17", false, 17},
        {L"\t3", false, 3},
        {L"+8", false, 8},
        {L"12abc", false, 12},
        {L"3.7", false, 3},
        {L"abc", false, 0},
        {L"0x1A", false, 0},
        {L"- 4", false, 0},
        {L"007", false, 7},
        {L"2147483647", false, INT_MAX},
        {L"99999999999", false, INT_MAX},
        {L"-2147483648", false, INT_MIN},
        {L"-99999999999", false, INT_MIN},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        document.SetValue(L"S", L"v", c.text);
        EXPECT_EQ(document.GetBool(L"S", L"v"), c.asSwitch);
        // The Read calls may write a default, but only for a missing or empty value. No text in
        // the table is empty, so they must agree with the Get calls and leave the stored text
        // alone.
        EXPECT_EQ(document.ReadBool(L"S", L"v"), c.asSwitch);
        EXPECT_EQ(document.GetInt(L"S", L"v"), c.asNumber);
        EXPECT_EQ(document.ReadInt(L"S", L"v"), c.asNumber);
        EXPECT_EQ(document.GetValue(L"S", L"v"), c.text) << "a read keeps what is there";
    }
}

// A failure after the new copy is written and before it takes the file's
// place, as a full disk or a crash there would cause.
std::wstring g_copySeen, g_targetSeen;
// What the hook below saw at the moment between write and replace. It is kept in globals because
// both files can be inspected together only then; after the failed save the copy is gone.
std::string g_targetBytesSeen;
// Stands in for the failure: it records the copy and the target, then returns false, which makes
// the save give up before it touches the target.
bool FailBeforeReplace(const std::wstring& copy, const std::wstring& target) {
    g_copySeen = DumpXmlFile(copy);
    g_targetSeen = DumpXmlFile(target);
    g_targetBytesSeen = ReadBytes(target);
    return false;
}

TEST_F(XmlConfigFile, AFailureBetweenWriteAndReplaceLeavesTheOldFile) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    ASSERT_TRUE(document.SetValue(L"S", L"k", L"old"));
    const std::string before = ReadBytes(path_);
    const FILETIME time = WriteTime(path_);

    app::SetBeforeReplaceHook(&FailBeforeReplace);
    LetTimePass();
    EXPECT_TRUE(document.SetValue(L"S", L"k", L"new")) << "the value changed, whatever the disk says";
    EXPECT_EQ(g_copySeen, L"Horalu{S(k=new)}") << "the new content was complete beside the file";
    EXPECT_EQ(g_targetSeen, L"Horalu{S(k=old)}");
    EXPECT_EQ(g_targetBytesSeen, before);
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_TRUE(SameTime(time, WriteTime(path_)));
    EXPECT_FALSE(Exists(path_ + L".tmp")) << "the copy is cleared away";
    EXPECT_EQ(document.GetValue(L"S", L"k"), L"new") << "memory keeps the change";
    // SetValue above returned true because the value changed. Save answers for the disk, and with
    // the hook still in place it must say false.
    EXPECT_FALSE(document.Save());

    app::SetBeforeReplaceHook(nullptr);
    // A different key is set, yet the dump shows k=new as well: the change that failed to reach
    // the disk goes out with the next save that works.
    EXPECT_TRUE(document.SetValue(L"S", L"other", L"1"));
    EXPECT_EQ(Dump(), L"Horalu{S(k=new other=1)}");
}

TEST_F(XmlConfigFile, AFileHeldOpenByAnotherProgramIsLeftAsItWas) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    ASSERT_TRUE(document.SetValue(L"S", L"k", L"old"));
    const std::string before = ReadBytes(path_);
    {
        // Another program reads the file and lets nobody write or delete it.
        const win::File held(
            CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        // Without the open handle the save would simply succeed, and the checks below would say
        // nothing about a locked file.
        ASSERT_TRUE(held);
        EXPECT_TRUE(document.SetValue(L"S", L"k", L"new"));
        EXPECT_FALSE(document.Save());
    }
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_FALSE(Exists(path_ + L".tmp"));
    // The handle was closed at the end of the block, so the same document can now be saved, with
    // no further change needed to trigger it.
    EXPECT_TRUE(document.Save());
    EXPECT_EQ(Dump(), L"Horalu{S(k=new)}");
}

// An indexer or a virus scanner holds the file a moment, opened without
// FILE_SHARE_DELETE: the save waits it out for about half a second, and past
// that keeps the document in memory for the next save.
TEST_F(XmlConfigFile, ASaveWaitsAMomentForAFileAnotherProgramHolds) {
    struct Case {
        DWORD heldMs;
        bool saved;
    };
    // The two times lie well to either side of the wait of about half a second: 200 ms ends within
    // it and the save gets through, 2000 ms lasts beyond it and the old file stays.
    for (const Case& c : {Case{200, true}, Case{2000, false}}) {
        SCOPED_TRACE(c.heldMs);
        ASSERT_TRUE(WriteTextFile(path_, "<Horalu><S k='old'/></Horalu>"));
        XmlConfig document;
        document.Open(path_, L"Horalu");
        // Starts unsignalled and is set once the other thread has the file open. Without it the
        // save could run before the file is held, and the case would pass or fail by chance.
        const win::Handle opened(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        std::thread scanner([&] {
            const win::File held(
                CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
            SetEvent(opened.get());
            Sleep(c.heldMs);
        });
        ASSERT_EQ(WaitForSingleObject(opened.get(), 10000), WAIT_OBJECT_0);
        EXPECT_TRUE(document.SetValue(L"S", L"k", L"new"));
        // Read before the join, so it shows what this save achieved while the 2000 ms holder still
        // has the file. Reading works even then, because the holder shares read access.
        const std::wstring onDisk = Dump();
        scanner.join();
        EXPECT_EQ(onDisk, c.saved ? L"Horalu{S(k=new)}" : L"Horalu{S(k=old)}");
        EXPECT_FALSE(Exists(path_ + L".tmp"));
        EXPECT_EQ(document.GetValue(L"S", L"k"), L"new") << "memory keeps the change";
        // After the join nobody holds the file any more, so this save cannot be delayed by the
        // scanner.
        EXPECT_TRUE(document.SetValue(L"S", L"other", L"1"));
        EXPECT_EQ(Dump(), L"Horalu{S(k=new other=1)}") << "the next save carries it";
    }
}

// The child side of the test below: saves, and hangs between writing the
// new copy and putting it in place, until the test kills it.
TEST(SaveChild, DISABLED_HangsBetweenWriteAndReplace) {
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"RAVLO_SAVE_CHILD_FILE", path, MAX_PATH)) GTEST_SKIP();
    XmlConfig document;
    document.Open(path, L"Horalu");
    // Set after Open, so that it is the save started by SetValue below that stops here. The event
    // tells the parent that the copy is complete and the old file not yet replaced.
    app::SetBeforeReplaceHook([](const std::wstring&, const std::wstring&) {
        if (HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"RavloSaveChildReady")) SetEvent(ready);
        Sleep(INFINITE);
        return true;
    });
    document.SetValue(L"S", L"k", L"new");
}

TEST_F(XmlConfigFile, AProcessKilledInTheMiddleOfASaveLeavesTheOldFile) {
    {
        XmlConfig document;
        document.Open(path_, L"Horalu");
        ASSERT_TRUE(document.SetValue(L"S", L"k", L"old"));
    }
    const std::string before = ReadBytes(path_);
    // Created before the child starts, since the child only opens the event by name and would find
    // nothing to signal if it came first.
    const win::Handle ready(CreateEventW(nullptr, TRUE, FALSE, L"RavloSaveChildReady"));
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // Set before the launch so that the child starts with it, and cleared right after, so that
    // this process does not go on carrying the variable.
    SetEnvironmentVariableW(L"RAVLO_SAVE_CHILD_FILE", path_.c_str());
    DWORD pid = 0;
    const win::Handle child(LaunchProcess(
        std::wstring(L"\"") + exe + L"\" --gtest_also_run_disabled_tests --gtest_filter=SaveChild.*", &pid));
    SetEnvironmentVariableW(L"RAVLO_SAVE_CHILD_FILE", nullptr);
    ASSERT_TRUE(child);
    ASSERT_EQ(WaitForSingleObject(ready.get(), 30000), WAIT_OBJECT_0) << "the child never reached its save";
    // The child is hanging in its hook at this moment: the new content is complete in the .tmp
    // copy, and the file itself still has its old bytes.
    EXPECT_EQ(DumpXmlFile(path_ + L".tmp"), L"Horalu{S(k=new)}");
    EXPECT_EQ(ReadBytes(path_), before);

    // Ends the child at once, with no destructors and no clean-up, so the .tmp copy stays behind.
    // The call only starts the ending, hence the wait before the files are looked at again.
    TerminateProcess(child.get(), 1);
    WaitForSingleObject(child.get(), 10000);
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_EQ(Dump(), L"Horalu{S(k=old)}");

    // The next run reads the old value and saves over what the killed one left.
    XmlConfig document;
    document.Open(path_, L"Horalu");
    EXPECT_EQ(document.GetValue(L"S", L"k"), L"old");
    EXPECT_TRUE(document.SetValue(L"S", L"k", L"newer"));
    EXPECT_EQ(Dump(), L"Horalu{S(k=newer)}");
    // The leftover copy neither blocked the new save nor was taken for the document: Open read the
    // old value, and the save used up the .tmp name in the usual way.
    EXPECT_FALSE(Exists(path_ + L".tmp"));
}

TEST_F(XmlConfigFile, TheFormattingPassIndentsOrTheDocumentIsWrittenAsItIs) {
    std::wstring formatted;
    const config::FormatResult result = config::IndentXml(L"<R><A k=\"v\"><B/></A></R>", formatted);
    // Which checks run below depends on the result on this machine, so the log records it.
    // Otherwise a run without the pass would look the same as one with it.
    std::printf("formatting pass here: %s\n", result == config::FormatResult::Formatted     ? "formatted"
                                              : result == config::FormatResult::Unavailable ? "unavailable"
                                                                                            : "failed");
    if (result == config::FormatResult::Formatted) {
        EXPECT_NE(formatted.find(L"standalone=\"yes\""), std::wstring::npos)
            << std::string(formatted.begin(), formatted.end());
        EXPECT_NE(formatted.find(L"\n"), std::wstring::npos);
    }

    // Whatever the pass did, the values reach the file and come back.
    XmlConfig document;
    document.Open(path_, L"Horalu");
    // The ampersand and the angle brackets must be escaped in the file and the Chinese text must
    // survive the encoding. The dump and the second document both have to give back the plain
    // text.
    EXPECT_TRUE(document.SetValue(L"A/B", L"k", L"中文 & <text>"));
    EXPECT_EQ(Dump(), L"Horalu{A{B(k=中文 & <text>)}}");
    XmlConfig again;
    again.Open(path_, L"Horalu");
    EXPECT_EQ(again.GetValue(L"A/B", L"k"), L"中文 & <text>");
    if (result == config::FormatResult::Formatted) {
        const std::string bytes = ReadBytes(path_);
        EXPECT_NE(bytes.find("\n"), std::string::npos) << "indented";
    }
}

TEST_F(XmlConfigFile, AThreadWithoutComSavesWithoutThePass) {
    XmlConfig document;
    document.Open(path_, L"Horalu");
    // Starts with a value that the test does not expect, so the check after the join passes only
    // if the worker really stored its own result.
    config::FormatResult result = config::FormatResult::Formatted;
    bool changed = false;
    std::wstring read;
    // A new thread starts without COM set up, and nothing here sets it up. The pass must report
    // that it is unavailable, while SetValue still changes the value and writes the file.
    std::thread worker([&] {
        std::wstring formatted;
        result = config::IndentXml(L"<R/>", formatted);
        changed = document.SetValue(L"Weather1", L"Date", L"2024-05-01");
        read = document.GetValue(L"Weather1", L"Date");
    });
    // The document is used by one thread at a time: the main thread touches it again only after
    // the worker has ended.
    worker.join();
    EXPECT_EQ(result, config::FormatResult::Unavailable);
    EXPECT_TRUE(changed);
    EXPECT_EQ(read, L"2024-05-01");
    EXPECT_EQ(Dump(), L"Horalu{Weather1(Date=2024-05-01)}");
    EXPECT_EQ(document.GetValue(L"Weather1", L"Date"), L"2024-05-01");
}

// Checks the identifiers in config against the ones registered on this machine. A wrong digit in
// one of them would otherwise show only as an object that cannot be created or an interface that
// is refused.
TEST(MsxmlIds, MatchThePlatformsRegistration) {
    CLSID dom{};
    ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &dom));
    EXPECT_TRUE(IsEqualCLSID(dom, config::kDomDocument30));
    struct Case {
        const wchar_t* progId;
        const IID* iid;
    };
    const Case cases[] = {
        {L"Msxml2.DOMDocument.3.0", &IID_IXMLDOMDocument},
        {L"Msxml2.DOMDocument.3.0", &config::kIidXmlDomDocument2},
        {L"MSXML2.SAXXMLReader", &config::kIidSaxXmlReader},
        {L"MSXML2.MXXMLWriter", &config::kIidMxWriter},
        {L"MSXML2.MXXMLWriter", &config::kIidSaxContentHandler},
    };
    // Creates the object through its registered name and asks it for the interface, so an IID
    // passes only if the real object knows it. The writer is asked twice, because it has to serve
    // both as writer and as content handler.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.progId, c.progId + wcslen(c.progId)));
        CLSID clsid{};
        ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(c.progId, &clsid));
        win::ComPtr<IUnknown> object;
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                                  reinterpret_cast<void**>(object.put())));
        win::ComPtr<IUnknown> asked;
        EXPECT_HRESULT_SUCCEEDED(object->QueryInterface(*c.iid, reinterpret_cast<void**>(asked.put())));
    }
}

TEST(XmlConfigText, ATextDocumentCanBeReadAndWalkedButNeverSaved) {
    XmlConfig tree;
    EXPECT_FALSE(tree.LoadFromText(L"<Cities><Province Name='x'>")) << "not XML: false, and no box";
    // The second Province has no City. The walk below must therefore end in the first one, and
    // true from SetPath confirms that nothing was created on the way.
    ASSERT_TRUE(tree.LoadFromText(L"<Cities><Province Name='北京'><City Name='海淀'/></Province><Province/></Cities>"));
    tree.SetRootName(L"Cities");
    ASSERT_TRUE(tree.ResetPos());
    EXPECT_TRUE(tree.SetPath(L"Province/City", true));
    EXPECT_EQ(tree.GetElementValue(tree.CurrentElement(), L"Name"), L"海淀");
    // HasValue takes no element: it looks at the current one, which the walk left at City.
    EXPECT_TRUE(tree.HasValue(L"Name"));
    EXPECT_FALSE(tree.HasValue(L"Code"));
    EXPECT_TRUE(tree.SetElementValue(tree.CurrentElement(), L"Code", L"101010200")) << "changed in memory";
    // The tree was loaded from text and has no path, so Save has nowhere to write and returns
    // false. The change made just before stays readable in memory.
    EXPECT_FALSE(tree.Save()) << "never bound to a file";
    EXPECT_EQ(tree.GetValue(L"Province/City", L"Code"), L"101010200");

    ASSERT_TRUE(tree.ResetPos());
    IXMLDOMElement* root = tree.CurrentElement();
    EXPECT_TRUE(tree.RemoveAllChildren(root));
    // Starts as true so that the check cannot pass by accident: if hasChildNodes failed without
    // writing its result, the value would still be true.
    VARIANT_BOOL children = VARIANT_TRUE;
    root->hasChildNodes(&children);
    EXPECT_EQ(children, VARIANT_FALSE);
}

TEST_F(XmlConfigFile, FailuresAreReportedInABoxOnceAndLeaveTheFileAlone) {
    XmlConfig document;
    shell::OpenShown(document, folder_ + L"\\good.xml", L"Horalu");

    struct Case {
        const char* what;
        std::function<void()> work;
        std::vector<std::wstring> boxes;
    };
    // Order matters, because repeated boxes are held back per document. The walk on empty shows
    // ConfigSetPath, the first bad step on document shows it again since that is another object,
    // and the second bad step on document shows nothing.
    const Case cases[] = {
        {"a root of another name in a document from text",
         [&] {
             XmlConfig foreign;
             // A document reports to a listener, and boxes appear only if one is set. OpenShown is
             // not used for this one, so it is set by hand. ResetPos, the read and the write all
             // fail on the same root, yet one box is expected for the whole case.
             foreign.SetFaultListener(&shell::ShowFault);
             ASSERT_TRUE(foreign.LoadFromText(L"<Other k='1'/>"));
             foreign.SetRootName(L"Horalu");
             EXPECT_FALSE(foreign.ResetPos());
             EXPECT_EQ(foreign.CurrentElement(), nullptr);
             EXPECT_EQ(foreign.ReadInt(L"S", L"n"), 0) << "a read gives the default";
             EXPECT_FALSE(foreign.SetValue(L"S", L"k", L"v")) << "a write writes nothing";
         },
         {L"Error:ConfigResetPos"}},
        {"a walk without a position",
         [&] {
             XmlConfig empty;
             empty.SetFaultListener(&shell::ShowFault);
             EXPECT_FALSE(empty.SetPath(L"S", true));
         },
         {L"Error:ConfigSetPath"}},
        {"a step that is no element name",
         [&] { EXPECT_FALSE(document.SetValue(L"S/bad name", L"k", L"v")); },
         {L"Error:ConfigSetPath"}},
        {"the same failure again: no second box",
         [&] { EXPECT_FALSE(document.SetValue(L"T/bad name", L"k", L"v")); },
         {}},
        {"a key that is no attribute name: nothing changes",
         [&] { EXPECT_FALSE(document.SetValue(L"S", L"bad key", L"v")); },
         {}},
        {"children of no element",
         [&] { EXPECT_FALSE(document.RemoveAllChildren(nullptr)); },
         {L"Error:ConfigRemoveAllChildren"}},
        {"a root that is no element name",
         [&] {
             // The root name contains a space and cannot become an element, so no document can be
             // built. The path must then stay without a file, not even an empty one.
             XmlConfig bad;
             shell::OpenShown(bad, folder_ + L"\\bad-root.xml", L"bad root");
             EXPECT_FALSE(Exists(folder_ + L"\\bad-root.xml"));
         },
         {L"Error:ConfigLoad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the whole list, so a box too many fails just as a missing or different one
        // does.
        EXPECT_EQ(BoxesShownBy(c.work), c.boxes);
    }
    // The bad steps and the bad key were all tried on this document, and none of them may have led
    // to a save: the file still holds just the root it was created with.
    EXPECT_EQ(DumpXmlFile(folder_ + L"\\good.xml"), L"Horalu");
}

}  // namespace
