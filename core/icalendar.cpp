#include "core/icalendar.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

namespace core {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
    const int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned kLead[4] = {0x00, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(kLead[tail] | (c >> (6 * tail))));
    for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6)
        out.push_back(static_cast<char>(0x80 | ((c >> shift) & 0x3F)));
}

// UTF-16 (Windows) or UTF-32 wide text; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string DateValue(const SolarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

// FNV-1a over the entry's name and date: the same entry gives the same UIDs.
std::string EntryKey(const Anniversary& entry) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : Utf8(entry.name) + '\n' + RecurringSpec(entry.date)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

std::string EscapeCalendarText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto byte = static_cast<unsigned char>(c);
        // A TEXT value holds no control character but the tab; C1 is U+0080
        // to U+009F, C2 80 to C2 9F in UTF-8.
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F) continue;
        if (byte == 0xC2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80) {
            ++i;
            continue;
        }
        switch (c) {
            case '\\': out += "\\\\"; break;
            case ';': out += "\\;"; break;
            case ',': out += "\\,"; break;
            case '\n': out += "\\n"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string FoldCalendarLine(std::string_view line) {
    std::string out;
    std::size_t room = 75;  // octets on this physical line, before CRLF
    std::size_t used = 0;
    for (std::size_t i = 0; i < line.size();) {
        // A UTF-8 sequence is never split.
        std::size_t len = 1;
        while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
        if (used + len > room) {
            out += "\r\n ";
            room = 74;  // the leading space counts
            used = 0;
        }
        out.append(line.substr(i, len));
        used += len;
        i += len;
    }
    return out + "\r\n";
}

std::string CalendarFile(const std::vector<Anniversary>& entries, const SolarDate& from, int years,
                         std::string_view stamp, std::size_t* entriesWritten) {
    std::string file;
    std::size_t written = 0;
    const auto line = [&file](std::string_view text) { file += FoldCalendarLine(text); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//Ravlo//Anniversaries//ZH");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    const SolarDate to{from.year + years, from.month,
                       std::min(from.day, GregorianMonthDays(from.year + years, from.month))};
    std::map<std::string, int> keys;  // how many entries each key has been given to
    for (const Anniversary& entry : entries) {
        // Two entries alike (or a rare clash of the hash) get keys of their
        // own by their order among those alike: importing again updates them.
        std::string key = EntryKey(entry);
        if (const int before = keys[key]++; before > 0) key += "-" + std::to_string(before + 1);
        const std::string summary =
            EscapeCalendarText(Utf8(entry.name + L"（" + RecurringDateText(entry.date) + L"）"));
        bool any = false;
        for (const Occurrence& o : OccurrencesBetween(entry.date, from, to)) {
            if (entry.firstYear > o.year) continue;
            any = true;
            const std::string day = DateValue(o.date);
            line("BEGIN:VEVENT");
            std::string uid = "UID:" + day;
            uid.append("-").append(key).append("@ravlo");
            line(uid);
            line("DTSTAMP:" + std::string(stamp));
            line("DTSTART;VALUE=DATE:" + day);
            line("DTEND;VALUE=DATE:" + DateValue(DateOfDayNumber(DayNumber(o.date) + 1)));
            line("SUMMARY:" + summary);
            const std::string count = Utf8(YearsText(entry, o.year));
            if (!count.empty()) line("DESCRIPTION:" + EscapeCalendarText(count));
            line("TRANSP:TRANSPARENT");
            line("END:VEVENT");
        }
        written += any ? 1 : 0;
    }
    line("END:VCALENDAR");
    if (entriesWritten) *entriesWritten = written;
    return file;
}

}  // namespace core
