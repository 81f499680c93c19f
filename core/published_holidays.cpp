/*
 * Reads yearly holiday arrangements from two JSON formats, checks them strictly and turns them
 * into lists of marked days. Both readers pass their days through a DayCollector, and the first
 * bad day refuses the whole reply, so an arrangement is taken complete or not at all.
 * CombineReadings settles two readings into one, and PutYear places a year in a list kept in year
 * order. FormatStoredHolidays writes the shape that ReadHolidayCnJson reads, which lets
 * ParseStoredHolidays put stored text through the same checks as a reply. PageCode packs the years
 * into a short string for the calendar page.
 */
#include "core/published_holidays.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"

namespace core {
namespace {

using Json = nlohmann::json;

// The table must also hold the names in `ours` as spellings: FormatStoredHolidays writes those,
// and reading them back goes through the same lookup.
struct KnownName {
    std::string_view spelling;  // as a source writes it (UTF-8)
    const wchar_t* ours;        // as the program shows it
};

// The program's names are the built-in table's; chinese-days writes the short forms.
constexpr KnownName kNames[] = {
    {"元旦", L"元旦"},   {"春节", L"春节"}, {"清明节", L"清明"}, {"清明", L"清明"}, {"劳动节", L"劳动节"},
    {"端午节", L"端午"}, {"端午", L"端午"}, {"中秋节", L"中秋"}, {"中秋", L"中秋"}, {"国庆节", L"国庆节"},
};
// Three bytes in UTF-8 but one wide character below, so OurName steps over it by its size and
// PageNameCode by 1.
constexpr std::string_view kJoin = "、";
constexpr const wchar_t* kJoinText = L"、";

const wchar_t* OneName(std::string_view spelling) {
    for (const KnownName& n : kNames)
        if (n.spelling == spelling) return n.ours;
    return nullptr;
}

// One of the seven holidays, or two of them joined; empty for anything else.
std::wstring OurName(std::string_view spelling) {
    // 国庆节、中秋节 becomes 国庆节、中秋, the order kept. Only the first join splits, so a third name stays in
    // the second part, which then matches nothing.
    if (const wchar_t* one = OneName(spelling)) return one;
    const std::size_t at = spelling.find(kJoin);
    if (at == std::string_view::npos) return {};
    const wchar_t* first = OneName(spelling.substr(0, at));
    const wchar_t* second = OneName(spelling.substr(at + kJoin.size()));
    // Compared as text after the lookup, so 中秋节、中秋 is refused as one holiday named twice.
    if (!first || !second || std::wstring_view(first) == second) return {};
    return std::wstring(first) + kJoinText + second;
}

// "yyyy-mm-dd" of a real day, as yyyymmdd; 0 for anything else.
int DateKey(std::string_view text) {
    // With length and dashes fixed here, the loops below can index all ten characters without
    // further checks.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return 0;
    int parts[3] = {};
    const std::pair<std::size_t, std::size_t> fields[] = {{0, 4}, {5, 2}, {8, 2}};
    for (int i = 0; i < 3; ++i) {
        for (std::size_t k = fields[i].first; k < fields[i].first + fields[i].second; ++k) {
            if (text[k] < '0' || text[k] > '9') return 0;
            parts[i] = parts[i] * 10 + (text[k] - '0');
        }
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > GregorianMonthDays(parts[0], parts[1])) return 0;
    // Keys order as their dates do, so plain integer comparison serves for windows, sorting and
    // searching: 2026-02-17 is 20260217.
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

// The inverse of DateKey for its keys: 20260217 gives 2026-02-17. The eleventh character stays
// zero from the initializer and ends the string.
std::string DateText(int key) {
    char text[11] = {};
    const int y = key / 10000, m = key / 100 % 100, d = key % 100;
    text[0] = static_cast<char>('0' + y / 1000 % 10);
    text[1] = static_cast<char>('0' + y / 100 % 10);
    text[2] = static_cast<char>('0' + y / 10 % 10);
    text[3] = static_cast<char>('0' + y % 10);
    text[4] = '-';
    text[5] = static_cast<char>('0' + m / 10);
    text[6] = static_cast<char>('0' + m % 10);
    text[7] = '-';
    text[8] = static_cast<char>('0' + d / 10);
    text[9] = static_cast<char>('0' + d % 10);
    return text;
}

std::string Utf8(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text) {
        const auto u = static_cast<unsigned long>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {  // the program's names are all in the basic plane
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Sets only the reason; the verdict keeps the value a new ReplyReading starts with.
ReplyReading Refuse(std::string why) {
    ReplyReading r;
    r.why = std::move(why);
    return r;
}

// The days collected for `year`, checked as a whole: each inside the window
// from 1 December before to 31 January after, each named once, at most
// kMaxPublishedDays, at least one in the year itself.
class DayCollector {
public:
    explicit DayCollector(int year) : year_(year) {}

    // Returns false at the first failed check, with the reason in `why`, which is left untouched
    // on success.
    bool Add(std::string_view dateText, HolidayMark mark, std::string_view name, std::string& why) {
        const int date = DateKey(dateText);
        if (!date) return Fail(why, "not a date: " + std::string(dateText.substr(0, 20)));
        // For 2026 the window runs from 20251201 to 20270131, both ends included.
        if (date < (year_ - 1) * 10000 + 1201 || date > (year_ + 1) * 10000 + 131)
            return Fail(why, "a date outside the year: " + std::string(dateText));
        std::wstring ours = OurName(name);
        if (ours.empty()) return Fail(why, "a name that is not a holiday's");
        // emplace does not replace a day already there, and `at` then points to that earlier day,
        // so its mark tells the two refusals below apart. `ours` may be moved from either way and
        // must not be used after this.
        const auto [at, added] = days_.emplace(date, PublishedDay{date, mark, std::move(ours)});
        if (!added && at->second.mark != mark) return Fail(why, "a day both off and working: " + DateText(date));
        if (!added) return Fail(why, "a day named twice: " + DateText(date));
        // Counted after the insertion, so exactly kMaxPublishedDays days still pass.
        if (days_.size() > kMaxPublishedDays) return Fail(why, "too many days");
        return true;
    }

    ReplyReading Finish(std::vector<std::string> notices) const {
        ReplyReading r;
        // A well-formed reply without days is an answer, not an error: the year is not published
        // yet.
        if (days_.empty()) {
            r.verdict = ReplyVerdict::kNotPublished;
            return r;
        }
        // Days of the neighbouring years alone, such as a late December day off, do not make an
        // arrangement for this year.
        const bool inYear =
            std::any_of(days_.begin(), days_.end(), [&](const auto& d) { return d.first / 10000 == year_; });
        if (!inYear) return Refuse("no day in the year");
        r.verdict = ReplyVerdict::kTaken;
        r.arrangement.year = year_;
        r.arrangement.notices = std::move(notices);
        // The map yields the days in date order, which the binary search in OffBy depends on.
        for (const auto& d : days_) r.arrangement.days.push_back(d.second);
        return r;
    }

private:
    static bool Fail(std::string& why, std::string text) {
        why = std::move(text);
        return false;
    }

    int year_;
    std::map<int, PublishedDay> days_;
};

// A notice's address: plain printable ASCII of http(s), of a sane length.
bool PlainAddress(const std::string& text) {
    if (text.size() > 300 || (text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0)) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Bytes from 0x80 up fail whether char is signed or not: as negative values they fail the
        // first test, as large ones the second.
        return c > ' ' && c < 0x7F && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\';
    });
}

// Finds an object that names one member twice: a parse keeps the last of
// them and says nothing, and chinese-days names its dates as members.
class RepeatedMembers final : public nlohmann::json_sax<Json> {
public:
    bool found() const { return found_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // Each open object gets its own set, so the same member name in two different objects is
        // no repeat.
        open_.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        // Returning false stops the parse at the first repeat, so no later key can overwrite
        // found_.
        found_ = !open_.back().insert(name).second;
        return !found_;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Malformed text ends the pass with found_ still false; the second parse in ParseOnce then
    // reports it.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::set<std::string>> open_;  // the members of each object open
    bool found_ = false;
};

// The JSON of `text`, a discarded value when it is none or names a member
// of an object twice.
Json ParseOnce(std::string_view text) {
    RepeatedMembers members;
    // The first pass only looks for repeated members and the second builds the value. A discarded
    // value is not an object, so the callers' is_object test turns away both bad cases.
    Json::sax_parse(text.begin(), text.end(), &members);
    if (members.found()) return Json(Json::value_t::discarded);
    // The last argument turns exceptions off: malformed text gives a discarded value instead.
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

Json ParseBody(std::string_view body) {
    if (body.size() > kMaxPublishedBytes) return Json();
    return ParseOnce(body);
}

ReplyReading ReadHolidayCnJson(int year, const Json& json) {
    if (!json.is_object()) return Refuse("not a JSON object");
    const auto y = json.find("year");
    // The reply must name the year asked for, so an answer for another year is not stored under
    // this one.
    if (y == json.end() || !y->is_number_integer() || y->get<long long>() != year) return Refuse("another year");
    const auto papers = json.find("papers");
    const auto days = json.find("days");
    if (papers == json.end() || !papers->is_array() || days == json.end() || !days->is_array())
        return Refuse("no papers or days");
    if (papers->size() > 8) return Refuse("too many notices");
    std::vector<std::string> notices;
    for (const Json& p : *papers) {
        // The type is tested before get, which throws on a value that is not a string.
        if (!p.is_string() || !PlainAddress(p.get<std::string>())) return Refuse("a notice that is not an address");
        notices.push_back(p.get<std::string>());
    }
    if (days->size() > kMaxPublishedDays) return Refuse("too many days");
    DayCollector collector(year);
    std::string why;
    for (const Json& d : *days) {
        if (!d.is_object()) return Refuse("a day that is not an object");
        const auto name = d.find("name"), date = d.find("date"), off = d.find("isOffDay");
        // Each iterator is compared with end() before it is read, so the order within each pair of
        // tests matters.
        if (name == d.end() || !name->is_string() || date == d.end() || !date->is_string() || off == d.end() ||
            !off->is_boolean())
            return Refuse("a day without its name, date or isOffDay");
        const HolidayMark mark = off->get<bool>() ? HolidayMark::kOff : HolidayMark::kWork;
        if (!collector.Add(date->get<std::string>(), mark, name->get<std::string>(), why)) return Refuse(why);
    }
    return collector.Finish(std::move(notices));
}

// Whether a day is off by an arrangement: its mark when it lists the day,
// else the weekday's (chinese-days leaves out some weekend days inside a
// holiday, which are off all the same).
bool OffBy(const std::vector<PublishedDay>& days, int date) {
    // Needs `days` sorted by date, as DayCollector::Finish leaves them.
    const auto found =
        std::lower_bound(days.begin(), days.end(), date, [](const PublishedDay& d, int k) { return d.date < k; });
    if (found != days.end() && found->date == date) return found->mark == HolidayMark::kOff;
    const int weekday = WeekdayIndex(date / 10000, date / 100 % 100, date % 100);
    // An unlisted day falls back to its weekday, where 0 and 6 count as the weekend.
    return weekday == 0 || weekday == 6;
}

// Two arrangements agree when every day either lists is off, or working, by both.
bool SameDaysOff(const std::vector<PublishedDay>& a, const std::vector<PublishedDay>& b) {
    // Both lists are walked, so a day that only one of them names is tested too. A Sunday off in
    // one and absent from the other agrees; a Wednesday off in one and absent from the other does
    // not. Holiday names are not compared.
    for (const auto* days : {&a, &b})
        for (const PublishedDay& d : *days)
            if (OffBy(a, d.date) != OffBy(b, d.date)) return false;
    return true;
}

// The page's table of names (calendar page, STORED_NAMES), in its order.
constexpr const wchar_t* kPageNames[] = {L"元旦", L"春节", L"清明", L"劳动节", L"端午", L"中秋", L"国庆节"};

// One name's index in kPageNames, or two for a join; empty for none.
std::string PageNameCode(const std::wstring& name) {
    std::string code;
    std::size_t from = 0;
    // The test allows from == size, so an empty name is still looked up once, matches nothing and
    // gives an empty code. After the last part `from` is size + 1 and the loop ends.
    while (from <= name.size()) {
        const std::size_t end = std::min(name.find(kJoinText, from), name.size());
        const std::wstring_view part(name.data() + from, end - from);
        const auto at =
            std::find_if(std::begin(kPageNames), std::end(kPageNames), [&](const wchar_t* n) { return part == n; });
        if (at == std::end(kPageNames)) return {};
        // One digit per name: 国庆节、中秋 gives 65. The digits are positions in kPageNames, so
        // reordering that table changes what the page shows.
        code += static_cast<char>('0' + (at - std::begin(kPageNames)));
        from = end + 1;
    }
    return code.size() <= 2 ? code : std::string();
}

}  // namespace

// Years are parted by semicolons and days by commas, each day being its date, o for off or w for
// working, and the name code, as in 2026:20260101o0,20260104w0.
std::string PageCode(const std::vector<PublishedYear>& years) {
    std::string code;
    for (const PublishedYear& y : years) {
        std::string days;
        for (const PublishedDay& d : y.days) {
            const std::string name = PageNameCode(d.holiday);
            // A day whose name has no code is left out, and a year left with no days is dropped
            // below, so the page gets no empty entry.
            if (name.empty()) continue;
            std::string date = DateText(d.date);
            date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
            if (!days.empty()) days += ',';
            days.append(date).append(d.mark == HolidayMark::kOff ? "o" : "w").append(name);
        }
        if (days.empty()) continue;
        code += (code.empty() ? "" : ";") + std::to_string(y.year) + ":" + days;
    }
    return code;
}

ReplyReading ReadHolidayCn(int year, std::string_view body) {
    // Tested here although ParseBody tests it too: that one returns a null value, which would be
    // reported as not a JSON object.
    if (body.size() > kMaxPublishedBytes) return Refuse("a body of more than 64 KB");
    return ReadHolidayCnJson(year, ParseBody(body));
}

ReplyReading ReadChineseDays(int year, std::string_view body) {
    if (body.size() > kMaxPublishedBytes) return Refuse("a body of more than 64 KB");
    const Json json = ParseBody(body);
    if (!json.is_object()) return Refuse("not a JSON object");
    const auto holidays = json.find("holidays"), workdays = json.find("workdays"), inLieu = json.find("inLieuDays");
    if (holidays == json.end() || !holidays->is_object() || workdays == json.end() || !workdays->is_object())
        return Refuse("no holidays or workdays");
    // inLieuDays may be absent, and only its type is checked; its days do not enter the
    // arrangement.
    if (inLieu != json.end() && !inLieu->is_object()) return Refuse("inLieuDays that are not an object");
    if (holidays->size() + workdays->size() > kMaxPublishedDays) return Refuse("too many days");
    DayCollector collector(year);
    std::string why;
    // Both lists feed one collector, so a date found in both is refused as off and working at
    // once. The pairs hold pointers, which avoids copying the JSON.
    for (const auto& [list, mark] :
         {std::pair{&*holidays, HolidayMark::kOff}, std::pair{&*workdays, HolidayMark::kWork}}) {
        for (const auto& [date, value] : list->items()) {
            if (!value.is_string()) return Refuse("a day that is not a text");
            // "English,中文,n": the Chinese name is the second field.
            const std::string& text = value.get_ref<const std::string&>();
            const std::size_t first = text.find(',');
            const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
            // `second` is also npos when the first comma is missing, so this one test covers both.
            // From "New Year's Day,元旦,1" the part between the commas is 元旦.
            if (second == std::string::npos) return Refuse("a day without its names");
            if (!collector.Add(date, mark, std::string_view(text).substr(first + 1, second - first - 1), why))
                return Refuse(why);
        }
    }
    return collector.Finish({});
}

// Two taken readings must agree on the days off, or neither is used. A single taken reading is
// enough, whatever became of the other, and kNotPublished from either outweighs a refusal.
ReplyReading CombineReadings(const ReplyReading& holidayCn, const ReplyReading& chineseDays) {
    const bool a = holidayCn.verdict == ReplyVerdict::kTaken, b = chineseDays.verdict == ReplyVerdict::kTaken;
    if (a && b) {
        if (!SameDaysOff(holidayCn.arrangement.days, chineseDays.arrangement.days))
            return Refuse("the two sources differ");
        // This reading is the one that can carry notices; ReadChineseDays passes none.
        return holidayCn;
    }
    if (a) return holidayCn;
    if (b) return chineseDays;
    if (holidayCn.verdict == ReplyVerdict::kNotPublished || chineseDays.verdict == ReplyVerdict::kNotPublished) {
        ReplyReading r;
        r.verdict = ReplyVerdict::kNotPublished;
        return r;
    }
    return Refuse(holidayCn.why + "; " + chineseDays.why);
}

std::string FormatStoredHolidays(const std::vector<PublishedYear>& years) {
    Json list = Json::array();
    for (const PublishedYear& y : years) {
        Json days = Json::array();
        // The member names must stay those ReadHolidayCnJson looks up, or the stored text could
        // not be read back.
        for (const PublishedDay& d : y.days)
            days.push_back(
                {{"name", Utf8(d.holiday)}, {"date", DateText(d.date)}, {"isOffDay", d.mark == HolidayMark::kOff}});
        list.push_back({{"year", y.year}, {"papers", y.notices}, {"days", std::move(days)}});
    }
    return Json{{"years", std::move(list)}}.dump(1) + "\n";
}

// All or nothing: `years` is replaced only after every entry has passed, and keeps its old content
// when false is returned.
bool ParseStoredHolidays(std::string_view text, std::vector<PublishedYear>& years) {
    const Json json = ParseOnce(text);
    if (!json.is_object()) return false;
    const auto list = json.find("years");
    if (list == json.end() || !list->is_array() || list->size() > 200) return false;
    std::vector<PublishedYear> read;
    for (const Json& y : *list) {
        // An entry that is not an object yields end(), so the next test covers both it and a
        // missing year.
        const auto year = y.is_object() ? y.find("year") : y.end();
        if (year == y.end() || !year->is_number_integer()) return false;
        const long long n = year->get<long long>();
        // The range is checked on the wide value, before the cast to int could change it.
        if (n < 1901 || n > 2100) return false;
        const ReplyReading r = ReadHolidayCnJson(static_cast<int>(n), y);
        // An entry without days reads as kNotPublished, so it too refuses the whole text.
        if (r.verdict != ReplyVerdict::kTaken) return false;
        // PutYear would quietly replace the earlier entry, so a repeated year has to be caught
        // before the call.
        const bool named = std::any_of(read.begin(), read.end(), [&](const PublishedYear& o) { return o.year == n; });
        if (named) return false;  // a year twice names its every date twice
        PutYear(read, r.arrangement);
    }
    years = std::move(read);
    return true;
}

// Replaces the entry of the same year or inserts a new one in order: 2027 goes between 2026 and
// 2028. The insertion point is found by binary search, so `years` must already be sorted by year.
void PutYear(std::vector<PublishedYear>& years, const PublishedYear& taken) {
    const auto at =
        std::find_if(years.begin(), years.end(), [&](const PublishedYear& y) { return y.year == taken.year; });
    if (at != years.end())
        *at = taken;
    else
        years.insert(std::upper_bound(years.begin(), years.end(), taken,
                                      [](const PublishedYear& a, const PublishedYear& b) { return a.year < b.year; }),
                     taken);
}

}  // namespace core
