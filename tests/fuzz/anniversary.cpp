// A day of the user's list as the file gives it: its date spec on the first
// line, its name after it. A spec read names a date that recurs and writes
// back as itself; a name is kept plain and short; and the calendar export of
// the day holds lines a calendar reads, one UID per event.
#include <set>

#include "core/anniversary.h"
#include "core/icalendar.h"
#include "fuzz_input.h"

namespace {

void CheckCalendar(const core::Anniversary& entry) {
    const std::string file = core::CalendarFile({entry, entry}, {2026, 12, 19}, 3, "20261219T024700Z");
    std::set<std::string> uids;
    std::size_t events = 0, start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string_view line(file.data() + start, end - start);
        fuzz::Check(line.size() <= 75, "a line of at most 75 octets");
        for (const char c : line)
            fuzz::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a control character in a line");
        if (line.rfind("UID:", 0) == 0) uids.emplace(line);
        events += line == "BEGIN:VEVENT";
    }
    fuzz::Check(start == file.size(), "CRLF at the end of every line");
    fuzz::Check(uids.size() == events, "one UID per event");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view spec = input.substr(0, lineEnd);
    const std::wstring name =
        lineEnd == std::string_view::npos ? std::wstring() : clocktext::FromUtf8(input.substr(lineEnd + 1));

    const std::wstring clean = core::CleanAnniversaryName(name);
    fuzz::Check(!fuzz::HasControl(clean), "a control character in a name");
    fuzz::Check(clean.size() <= 2 * core::kMaxAnniversaryName, "a name of at most 40 characters");
    fuzz::Check(core::CleanAnniversaryName(clean) == clean, "a name cleaned twice");

    core::RecurringDate date;
    if (!core::ParseRecurringSpec(spec, date)) return 0;
    fuzz::Check(core::IsValidRecurringDate(date), "a spec read names a date that can be");
    core::RecurringDate again;
    fuzz::Check(core::ParseRecurringSpec(core::RecurringSpec(date), again) &&
                    core::RecurringSpec(again) == core::RecurringSpec(date),
                "a spec written back reads as itself");
    fuzz::Check(!core::RecurringDateText(date).empty(), "a date's text");
    if (!clean.empty()) CheckCalendar({clean, date, 0, 0});
    return 0;
}
