#include "config/anniversary_store.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "config/xml_config.h"

namespace config {
namespace {

constexpr const wchar_t* kItem = L"Day";

// The kinds as the file names them.
struct KindValue {
    core::AnniversaryKind kind;
    const wchar_t* value;
};
constexpr KindValue kKindValues[] = {{core::AnniversaryKind::kBirthday, L"birthday"},
                                     {core::AnniversaryKind::kAnniversary, L"anniversary"},
                                     {core::AnniversaryKind::kOther, L"other"}};

// False for a record without a kind the file names (an older list).
bool ReadKind(const std::wstring& value, core::AnniversaryKind& kind) {
    for (const KindValue& k : kKindValues)
        if (value == k.value) {
            kind = k.kind;
            return true;
        }
    return false;
}

const wchar_t* KindValueOf(core::AnniversaryKind kind) {
    for (const KindValue& k : kKindValues)
        if (k.kind == kind) return k.value;
    return L"other";
}

int Number(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

std::wstring Field(const XmlConfig::Record& record, const wchar_t* key) {
    for (const auto& [name, value] : record)
        if (name == key) return value;
    return {};
}

bool ReadDay(const XmlConfig::Record& record, StoredDay& day, bool& guessed) {
    core::Anniversary& e = day.entry;
    e.name = core::CleanAnniversaryName(Field(record, L"Name"));
    const std::wstring calendar = Field(record, L"Calendar");
    if (calendar != L"lunar" && calendar != L"solar") return false;
    e.date.kind = calendar == L"lunar" ? core::DateKind::kLunar : core::DateKind::kSolar;
    e.date.month = Number(Field(record, L"Month"));
    e.date.day = Number(Field(record, L"Day"));
    e.date.leap = Field(record, L"Leap") == L"true";
    e.firstYear = Number(Field(record, L"FirstYear"));
    if (e.firstYear < core::kFirstLunarYear || e.firstYear > core::kLastLunarYear) e.firstYear = 0;
    const int notice = Number(Field(record, L"Notice"));
    e.noticeDays = std::find(std::begin(core::kNoticeChoices), std::end(core::kNoticeChoices), notice) !=
                           std::end(core::kNoticeChoices)
                       ? notice
                       : 0;
    guessed = !ReadKind(Field(record, L"Kind"), e.kind);
    if (guessed) e.kind = core::GuessedKind(e.name);
    day.shownOn = Field(record, L"Shown");
    if (day.shownOn.size() != 10) day.shownOn.clear();
    return !e.name.empty() && core::IsValidRecurringDate(e.date);
}

}  // namespace

std::vector<StoredDay> LoadAnniversaries(XmlConfig& document, bool* kindsGuessed) {
    std::vector<StoredDay> days;
    bool anyGuessed = false;
    for (const XmlConfig::Record& record : document.GetRecords(L"", kItem)) {
        if (days.size() >= core::kMaxAnniversaries) break;
        StoredDay day;
        bool guessed = false;
        if (ReadDay(record, day, guessed)) {
            days.push_back(std::move(day));
            anyGuessed = anyGuessed || guessed;
        }
    }
    if (kindsGuessed) *kindsGuessed = anyGuessed;
    return days;
}

bool SaveAnniversaries(XmlConfig& document, const std::vector<StoredDay>& days) {
    std::vector<XmlConfig::Record> records;
    for (const StoredDay& day : days) {
        if (records.size() >= core::kMaxAnniversaries) break;
        const core::Anniversary& e = day.entry;
        records.push_back({
            {L"Name", core::CleanAnniversaryName(e.name)},
            {L"Calendar", e.date.kind == core::DateKind::kLunar ? L"lunar" : L"solar"},
            {L"Month", std::to_wstring(e.date.month)},
            {L"Day", std::to_wstring(e.date.day)},
            {L"Leap", e.date.leap ? L"true" : L"false"},
            {L"FirstYear", std::to_wstring(e.firstYear)},
            {L"Notice", std::to_wstring(e.noticeDays)},
            {L"Kind", KindValueOf(e.kind)},
            {L"Shown", day.shownOn},
        });
    }
    return document.SetRecords(L"", kItem, records);
}

}  // namespace config
