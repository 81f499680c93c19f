/*
 * Turns calendar numbers into Chinese text by indexing small character tables, with a range check
 * or a modulo first to keep the index in bounds. Years, dates, months and days out of range give
 * an empty string, or -1 for a weekday index. Each panel function reads the clock once and builds
 * its whole text from that one reading, so the parts of a text belong to the same moment.
 */
#include "core/calendar_text.h"

#include "core/lunar_calendar.h"

namespace core {
namespace {

constexpr wchar_t kStems[10] = {L'甲', L'乙', L'丙', L'丁', L'戊', L'己', L'庚', L'辛', L'壬', L'癸'};
constexpr wchar_t kBranches[12] = {L'子', L'丑', L'寅', L'卯', L'辰', L'巳', L'午', L'未', L'申', L'酉', L'戌', L'亥'};
constexpr wchar_t kAnimals[12] = {L'鼠', L'牛', L'虎', L'兔', L'龙', L'蛇', L'马', L'羊', L'猴', L'鸡', L'狗', L'猪'};
constexpr wchar_t kWeekdays[7] = {L'日', L'一', L'二', L'三', L'四', L'五', L'六'};
constexpr wchar_t kMonthChars[10] = {L'正', L'二', L'三', L'四', L'五', L'六', L'七', L'八', L'九', L'十'};
constexpr wchar_t kDayTens[4] = {L'初', L'十', L'廿', L'三'};
constexpr wchar_t kDayUnits[10] = {L'一', L'二', L'三', L'四', L'五', L'六', L'七', L'八', L'九', L'十'};
constexpr wchar_t kDigits[10] = {L'零', L'一', L'二', L'三', L'四', L'五', L'六', L'七', L'八', L'九'};

// The % operator keeps the sign of the dividend, so a negative remainder is lifted into 0..n-1.
// Lunar years 1 to 3 need this: year 1 gives k = -3, and Mod(-3, 10) is 7.
constexpr int Mod(int a, int n) noexcept { return ((a % n) + n) % n; }

}  // namespace

void AppendDecimal(std::wstring& out, int value, int width) {
    wchar_t buf[16];
    int len = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest int value defined, where -value would
    // overflow.
    unsigned v = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        buf[len++] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v != 0 && len < 15);
    if (negative) out.push_back(L'-');
    // The width counts digits and not the sign: -5 at width 2 becomes -05.
    for (int i = len; i < width; ++i) out.push_back(L'0');
    while (len > 0) out.push_back(buf[--len]);
}

std::wstring GanzhiYearText(int lunarYear, YearForm form) {
    if (lunarYear < kFirstGregorianYear || lunarYear > kLastGregorianYear) return {};
    // Year 4 opens both cycles with 甲子. For 2026, k is 2022: 2022 mod 10 is 2 (丙) and 2022 mod 12
    // is 6 (午).
    const int k = lunarYear - 4;
    std::wstring text;
    if (form == YearForm::kFull) {
        text.push_back(kStems[Mod(k, 10)]);
        text.push_back(kBranches[Mod(k, 12)]);
        text.push_back(L'(');
        text.push_back(kAnimals[Mod(k, 12)]);
        text.push_back(L')');
    } else {
        text.push_back(kAnimals[Mod(k, 12)]);
    }
    text.push_back(L'年');
    return text;
}

std::wstring GanzhiYearOfDate(int year, int month, int day, YearForm form) {
    if (!IsGregorianDate(year, month, day)) return {};
    const LunarDate lunar = SolarToLunar(year, month, day);
    return GanzhiYearText(lunar.IsValid() ? lunar.year : year, form);
}

int WeekdayIndex(int year, int month, int day) noexcept {
    static constexpr int kMonthOffset[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    if (!IsGregorianDate(year, month, day)) return -1;
    const int p = year - 1;
    // Each full year before this one shifts the weekday by one day, and each leap year among them
    // by one more. For 2000-01-01: 1 + 0 + 4 + 499 - 19 + 4 = 489, and 489 mod 7 is 6, a Saturday.
    int w = day + kMonthOffset[month - 1] + Mod(p, 7) + p / 4 - p / 100 + p / 400;
    if (IsGregorianLeapYear(year) && month > 2) ++w;
    return Mod(w, 7);
}

std::wstring WeekdayText(int year, int month, int day, WeekdayForm form) {
    const int weekday = WeekdayIndex(year, month, day);
    if (weekday < 0) return {};
    std::wstring text = form == WeekdayForm::kShort ? L"周" : L"星期";
    text.push_back(kWeekdays[weekday]);
    return text;
}

std::wstring LunarMonthName(int month) {
    if (month == 11) return L"十一月";
    if (month == 12) return L"十二月";
    if (month < 1 || month > 10) return {};
    std::wstring text(1, kMonthChars[month - 1]);
    text.push_back(L'月');
    return text;
}

std::wstring LunarDayName(int day) {
    if (day < 1 || day > 30) return {};
    if (day == 20) return L"二十";
    if (day == 30) return L"三十";
    // Counting from day - 1 keeps day 10 in the first group as 初十. The same step would turn 20
    // into 十十 and 30 into 廿十, so both are answered above.
    std::wstring text(1, kDayTens[(day - 1) / 10]);
    text.push_back(kDayUnits[(day - 1) % 10]);
    return text;
}

std::wstring ChineseDigits(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        if (c >= L'0' && c <= L'9') c = kDigits[c - L'0'];
    return out;
}

std::wstring PanelDateText(const TimeSource& clock) {
    const LocalTime t = clock.Now();
    std::wstring text;
    AppendDecimal(text, t.year);
    text.push_back(L'年');
    AppendDecimal(text, t.month);
    text.push_back(L'月');
    AppendDecimal(text, t.day);
    text.push_back(L'日');
    return text;
}

std::wstring PanelTimeText(const TimeSource& clock) {
    const LocalTime t = clock.Now();
    std::wstring text;
    AppendDecimal(text, t.hour, 2);
    text.push_back(L':');
    AppendDecimal(text, t.minute, 2);
    text.push_back(L':');
    AppendDecimal(text, t.second, 2);
    return text;
}

std::wstring PanelGanzhiText(const TimeSource& clock) {
    const LocalTime t = clock.Now();
    return GanzhiYearOfDate(t.year, t.month, t.day, YearForm::kFull);
}

std::wstring PanelLunarText(const TimeSource& clock) {
    const LocalTime t = clock.Now();
    const LunarDate lunar = SolarToLunar(t.year, t.month, t.day);
    if (!lunar.IsValid()) return {};
    return LunarMonthName(lunar.month) + LunarDayName(lunar.day);
}

}  // namespace core
