// The user's days in their own document, through the settings' store: what
// goes in comes back, what cannot be a day is left out, a list older than
// kinds reads with the kinds its names suggest and keeps them from then on,
// and a file that is not ours is set aside as the settings' are.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "config/anniversary_store.h"
#include "config/xml_config.h"
#include "protocol/product_names.h"
#include "shell/anniversary_days.h"
#include "shell/document_boxes.h"
#include "support/message_boxes.h"
#include "support/test_files.h"
#include "support/test_name.h"
#include "support/xml_dump.h"

namespace {

using namespace testing_win;
using config::StoredDay;
using config::XmlConfig;

// Full paths of the copies set aside in `folder`; the search yields bare names, hence the prefix.
// With no match the handle is INVALID_HANDLE_VALUE, not null, and the list is empty. The first
// call already delivers a file, so the loop takes it before asking for the next.
std::vector<std::wstring> KeptAside(const std::wstring& folder) {
    std::vector<std::wstring> kept;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\" + kAnniversariesFile + L".unreadable-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return kept;
    do kept.push_back(folder + L"\\" + found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return kept;
}

// The day has not been shown yet: shownOn is empty until a test sets it.
StoredDay Day(const std::wstring& name, core::DateKind kind, int month, int day, bool leap = false, int first = 0,
              int notice = 0, core::AnniversaryKind what = core::AnniversaryKind::kAnniversary) {
    return {{name, {kind, month, day, leap}, first, notice, what}, L""};
}

// Three parts work on one path, each replacing the file of the one before: a round trip, a file
// written by hand, and the limit on the number of entries.
TEST(AnniversaryStore, WhatIsSavedComesBackAndWhatCannotBeADayIsLeftOut) {
    const std::wstring folder = FreshFolder(TestName());
    const std::wstring path = folder + L"\\" + kAnniversariesFile;
    // The edge cases of a valid day: a leap lunar month, 29 February, a name with characters XML
    // cannot hold and others it must escape, and a name of 45 characters.
    std::vector<StoredDay> days = {
        Day(L"妈妈生日", core::DateKind::kLunar, 8, 15, false, 1960, 3, core::AnniversaryKind::kBirthday),
        Day(L"外婆忌日", core::DateKind::kLunar, 4, 10, true, 0, 0, core::AnniversaryKind::kOther),
        Day(L"结婚纪念日", core::DateKind::kSolar, 2, 29, false, 2016, 7),
        Day(std::wstring(L"  名\x01字\x1f<&\"'>") + wchar_t(0xFFFE) + L"  ", core::DateKind::kSolar, 1, 1),
        Day(std::wstring(45, L'长'), core::DateKind::kSolar, 12, 31),
    };
    days[0].shownOn = L"2026-12-19";
    {
        // The block ends the writing document before the next one opens the file, so what is
        // compared comes from the disk.
        XmlConfig document;
        document.Open(path, kAnniversariesRoot);
        ASSERT_TRUE(config::SaveAnniversaries(document, days));
    }
    XmlConfig reread;
    reread.Open(path, kAnniversariesRoot);
    const auto back = config::LoadAnniversaries(reread);
    // The last two entries are cleaned, not dropped, so all five return.
    ASSERT_EQ(back.size(), days.size());
    // Only the first three come back unchanged; the names of the other two are altered on purpose
    // and checked below.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].entry.name, days[i].entry.name);
        EXPECT_EQ(core::RecurringSpec(back[i].entry.date), core::RecurringSpec(days[i].entry.date));
        EXPECT_EQ(back[i].entry.firstYear, days[i].entry.firstYear);
        EXPECT_EQ(back[i].entry.noticeDays, days[i].entry.noticeDays);
        EXPECT_EQ(back[i].entry.kind, days[i].entry.kind);
    }
    EXPECT_EQ(back[0].shownOn, L"2026-12-19");
    // U+0001, U+001F and U+FFFE go, as do the two blanks at either end; the markup characters
    // survive because they are escaped in the file.
    EXPECT_EQ(back[3].entry.name, L"名字<&\"'>") << "what XML cannot carry left out, blanks trimmed";
    EXPECT_EQ(back[4].entry.name, std::wstring(40, L'长')) << "40 characters at most";

    // Records written by hand or by an older program: only days that can be.
    ASSERT_TRUE(WriteTextFile(
        path,
        "<?xml version='1.0'?><Anniversaries>"
        "<Day Name='a' Calendar='lunar' Month='13' Day='1'/>"
        "<Day Name='b' Calendar='lunar' Month='4' Day='31'/>"
        "<Day Name='' Calendar='solar' Month='1' Day='1'/>"
        "<Day Name='c' Calendar='julian' Month='1' Day='1'/>"
        "<Day Name='d' Calendar='solar' Month='2' Day='30'/>"
        "<Other Name='e' Calendar='solar' Month='1' Day='1'/>"
        "<Day Name='&#x85;f&#x7F;&#x9F;' Calendar='solar' Month='2' Day='29' Notice='5' FirstYear='1800'/>"
        "</Anniversaries>"));
    XmlConfig handMade;
    handMade.Open(path, kAnniversariesRoot);
    const auto kept = config::LoadAnniversaries(handMade);
    // The others fail on month 13, a lunar day 31, an empty name, an unknown calendar, 30 February
    // and an element that is not a Day. In the one that stays, a bad notice (5) and a bad first
    // year (1800) are reset to 0 and do not cost the entry.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].entry.name, L"f") << "no control character kept, C1 and DEL too";
    EXPECT_EQ(kept[0].entry.noticeDays, 0) << "a notice of the choices";
    EXPECT_EQ(kept[0].entry.firstYear, 0) << "a first year within the tables";

    // At most 500, on the way in and on the way out.
    std::vector<StoredDay> many(600, Day(L"x", core::DateKind::kSolar, 5, 1));
    // Too many entries are cut, not refused: saving 600 succeeds. Equal entries are not merged, or
    // one would be left instead of 500.
    ASSERT_TRUE(config::SaveAnniversaries(handMade, many));
    XmlConfig full;
    full.Open(path, kAnniversariesRoot);
    EXPECT_EQ(config::LoadAnniversaries(full).size(), core::kMaxAnniversaries);
}

// A list written before days had kinds: each entry reads with the count it
// had (生日 in the name: a birthday, else an anniversary); opened by the
// program, the list is stored with those kinds at once, and a kind stored
// is kept whatever the name says. A kind the program does not know reads as
// one that was never stored.
TEST(AnniversaryStore, AnOlderListReadsWithTheGuessedKindsAndKeepsThem) {
    const std::wstring folder = FreshFolder(TestName());
    const std::wstring path = folder + L"\\" + kAnniversariesFile;
    // The first three have no kind, the fourth has one that contradicts the 生日 in its name, and
    // the fifth has one the program does not know.
    const std::string older =
        "<?xml version='1.0' encoding='utf-8'?><Anniversaries>"
        "<Day Name='妈妈生日' Calendar='lunar' Month='8' Day='15' Leap='false' FirstYear='1958' Notice='3'/>"
        "<Day Name='外婆八十大寿' Calendar='lunar' Month='3' Day='9' Leap='false' FirstYear='1958' Notice='0'/>"
        "<Day Name='结婚纪念日' Calendar='solar' Month='5' Day='20' FirstYear='2016' Notice='7'/>"
        "<Day Name='小明生日' Calendar='solar' Month='6' Day='1' FirstYear='2019' Kind='other'/>"
        "<Day Name='老家' Calendar='solar' Month='7' Day='1' Kind='festival'/>"
        "</Anniversaries>";
    ASSERT_TRUE(WriteTextFile(path, older));
    {
        XmlConfig document;
        document.Open(path, kAnniversariesRoot);
        // Starts as the opposite of the expected answer, so the check fails if the call never sets
        // it; guessedAgain below starts as true for the same reason.
        bool guessed = false;
        const auto days = config::LoadAnniversaries(document, &guessed);
        EXPECT_TRUE(guessed);
        ASSERT_EQ(days.size(), 5u);
        using Kind = core::AnniversaryKind;
        // In the order of the file. The second is a birthday by sense, but its name lacks 生日, so
        // it reads as an anniversary.
        const Kind kinds[] = {Kind::kBirthday, Kind::kAnniversary, Kind::kAnniversary, Kind::kOther,
                              Kind::kAnniversary};
        for (std::size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i].entry.kind, kinds[i]) << i;
        // 2027 less 1958 is 69; the kind decides only the wording around the number.
        EXPECT_EQ(core::YearsText(days[0].entry, 2027), L"第69个生日") << "as before kinds";
        EXPECT_EQ(core::YearsText(days[1].entry, 2027), L"69周年") << "as before kinds";
        EXPECT_EQ(ReadBytes(path), older) << "reading writes nothing";
    }
    // The program opens it: the kinds go into the file once.
    shell::AnniversaryDays program;
    // Takes the folder, not the file, and unlike the plain load above it writes the guessed kinds
    // back.
    program.Open(folder);
    const std::wstring stored = DumpXmlFile(path);
    EXPECT_NE(
        stored.find(L"Name=妈妈生日 Calendar=lunar Month=8 Day=15 Leap=false FirstYear=1958 Notice=3 Kind=birthday"),
        std::wstring::npos)
        << stored;
    EXPECT_NE(stored.find(L"Name=外婆八十大寿 Calendar=lunar Month=3 Day=9 Leap=false FirstYear=1958 Notice=0 "
                          L"Kind=anniversary"),
              std::wstring::npos)
        << stored;
    // The stored kind wins over the name. Leap and Notice, absent from the older record, are
    // written out with their defaults.
    EXPECT_NE(stored.find(L"Name=小明生日 Calendar=solar Month=6 Day=1 Leap=false FirstYear=2019 Notice=0 Kind=other"),
              std::wstring::npos)
        << stored;
    // The unknown kind has been replaced in the file, which is why the next load has nothing to
    // guess.
    EXPECT_NE(stored.find(L"Name=老家 Calendar=solar Month=7 Day=1 Leap=false FirstYear=0 Notice=0 Kind=anniversary"),
              std::wstring::npos)
        << stored;
    XmlConfig reread;
    reread.Open(path, kAnniversariesRoot);
    bool guessedAgain = true;
    EXPECT_EQ(config::LoadAnniversaries(reread, &guessedAgain).size(), 5u);
    EXPECT_FALSE(guessedAgain) << "nothing left to guess";

    // The user makes the 大寿 a birthday: kept as chosen.
    auto entries = program.Entries();
    // Index 1 is still 外婆八十大寿, since loading keeps the order of the file.
    entries[1].kind = core::AnniversaryKind::kBirthday;
    ASSERT_TRUE(program.Commit(entries));
    // A second object has only the file to read, so it shows what Commit stored and not what
    // `program` holds in memory.
    shell::AnniversaryDays later;
    later.Open(folder);
    EXPECT_EQ(later.Entries()[1].kind, core::AnniversaryKind::kBirthday);
    EXPECT_EQ(core::YearsText(later.Entries()[1], 2027), L"第69个生日");
}

// Each round sets aside one file in the same folder, then saves through the very document that met
// it, to show that it remains usable.
TEST(AnniversaryStore, AFileThatIsNotOursIsSetAsideWithOneBoxAndTheListStartsAgain) {
    const std::wstring folder = FreshFolder(TestName());
    const std::wstring path = folder + L"\\" + kAnniversariesFile;
    for (const char* garbage : {"this is not XML", "<?xml version='1.0'?><Anniversaries><Day Name='", "\xff\xfe\x00"}) {
        SCOPED_TRACE(garbage);
        // Copies from the round before are removed first, so exactly one must be there afterwards.
        for (const std::wstring& old : KeptAside(folder)) DeleteFileW(old.c_str());
        ASSERT_TRUE(WriteTextFile(path, garbage));
        XmlConfig document;
        std::vector<StoredDay> days;
        // Loading happens inside as well, so a second box raised by reading the days would be
        // counted too.
        const auto boxes = BoxesShownBy([&] {
            shell::OpenShown(document, path, kAnniversariesRoot);
            days = config::LoadAnniversaries(document);
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(L"Anniversaries.xml.unreadable-"), std::wstring::npos);
        ASSERT_EQ(KeptAside(folder).size(), 1u);
        EXPECT_EQ(ReadBytes(KeptAside(folder)[0]), garbage) << "kept as it was";
        EXPECT_TRUE(days.empty());
        // With the bad file out of the way, saving succeeds and raises no further box.
        EXPECT_TRUE(BoxesShownBy([&] {
                        EXPECT_TRUE(config::SaveAnniversaries(document, {Day(L"新", core::DateKind::kLunar, 1, 1)}));
                    }).empty());
        // A new document reads the file again, so the entry counted is the one on the disk.
        XmlConfig reread;
        reread.Open(path, kAnniversariesRoot);
        EXPECT_EQ(config::LoadAnniversaries(reread).size(), 1u) << "later changes are kept";
    }
}

}  // namespace
