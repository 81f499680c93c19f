/*
 * Fetches holiday years from two web sources, each year at most once a day, and keeps the accepted
 * ones in one file. AskHolidaysWhenDue picks the years that are due, notes them as asked and hands
 * a Job to a worker thread. There RunJob asks both sources, combines their readings, merges each
 * accepted year into the file and posts the resulting list to the main window. g_busy keeps it to
 * one worker at a time.
 */
#include "online/holiday_update.h"

#include <process.h>

#include <atomic>
#include <cwchar>
#include <map>
#include <memory>
#include <utility>

#include "app/file_replace.h"
#include "app/posted_result.h"
#include "app/tray_messages.h"
#include "config/document_file.h"
#include "core/holiday_schedule.h"
#include "online/internet.h"
#include "protocol/product_names.h"
#include "win/handles.h"
#include "win/trace.h"

namespace weather {
namespace {

HolidaySources& ProgramSources() {
    // Never destroyed: read by a worker that an exit does not wait for.
    static HolidaySources* const sources = new HolidaySources(BuiltInHolidaySources());
    return *sources;
}

// Set before the worker starts and cleared as its last act; atomic because two threads use it.
std::atomic<bool> g_busy{false};

// Holds copies, so a later change of the folder or the sources does not reach a round already
// running.
struct Job {
    HWND mainWindow = nullptr;
    std::wstring configFolder;
    HolidaySources sources;
    std::vector<int> years;
};

void Trace(const std::wstring& what) { trace::Failure(L"Holidays", what.c_str()); }

// Widens byte by byte, which is right for ASCII only: a two-byte UTF-8 letter would become two
// characters.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A missing file can simply be created; an unreadable one has to be set aside before anything is
// written in its place.
enum class StoreFile { kMissing, kRead, kUnreadable };

// The stored file, whole; anything past this is not ours.
constexpr LONGLONG kMaxStoreBytes = 1024 * 1024;

StoreFile ReadStore(const std::wstring& path, std::vector<core::PublishedYear>& years) {
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // Only a file that is not there counts as missing. One that another program holds locked is
    // unreadable, so it is not mistaken for an absent store.
    if (!file) return GetLastError() == ERROR_FILE_NOT_FOUND ? StoreFile::kMissing : StoreFile::kUnreadable;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxStoreBytes) return StoreFile::kUnreadable;
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips the read and goes to the parser as empty text; a short read counts as a
    // failure.
    if (!text.empty() &&
        (!ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) || read != text.size()))
        return StoreFile::kUnreadable;
    return core::ParseStoredHolidays(text, years) ? StoreFile::kRead : StoreFile::kUnreadable;
}

// Reads the store; one that cannot serve is set aside first. False when the
// file is there and could not be set aside (then it must not be replaced).
bool ReadStoreOrSetAside(const std::wstring& path, std::vector<core::PublishedYear>& years) {
    if (ReadStore(path, years) != StoreFile::kUnreadable) return true;
    // Drops whatever the failed read may have left, so the caller starts from an empty list.
    years.clear();
    const std::wstring aside = config::SetDocumentAside(path);
    Trace(path +
          (aside.empty() ? L": not a store of ours, and cannot be set aside" : L": not a store of ours, set aside"));
    return !aside.empty();
}

bool WriteStore(const std::wstring& path, const std::vector<core::PublishedYear>& years) {
    const std::string text = core::FormatStoredHolidays(years);
    // The callback writes to the path it is given, not to the store itself, and succeeds only when
    // the full length was written.
    return app::ReplaceFileContent(path, [&](const std::wstring& copy) {
        win::File file(CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        return file && WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
               written == text.size();
    });
}

// One source's reply for `year`, read; no reply, another status or a body
// past the limit take nothing.
template <typename Reader>
core::ReplyReading Ask(const std::wstring& prefix, int year, Reader read) {
    // The prefix has to end in a slash: the year 2027 adds "2027.json" to it.
    const std::wstring url = prefix + std::to_wstring(year) + L".json";
    const HttpReply reply = HttpGet(url, nullptr);
    core::ReplyReading reading;
    if (reply.status != HTTP_STATUS_OK || reply.body.empty())
        reading.why = "no reply";
    else if (reply.body.size() > core::kMaxPublishedBytes)
        reading.why = "a body of more than 64 KB";
    else
        reading = read(year, reply.body);
    if (reading.verdict == core::ReplyVerdict::kRefused) Trace(url + L": " + Wide(reading.why));
    return reading;
}

void RunJob(const Job& job) {
    const std::wstring path = job.configFolder + L"\\" + kHolidayFile;
    std::vector<core::PublishedYear> stored;
    bool changed = false;
    for (const int year : job.years) {
        // Both sources are asked even if the first gives nothing, because the verdict is made on
        // the pair.
        const core::ReplyReading holidayCn = Ask(job.sources.holidayCn, year, core::ReadHolidayCn);
        const core::ReplyReading chineseDays = Ask(job.sources.chineseDays, year, core::ReadChineseDays);
        const core::ReplyReading both = core::CombineReadings(holidayCn, chineseDays);
        if (both.verdict != core::ReplyVerdict::kTaken) {
            // Asked again the next day, whatever the reason.
            Trace(std::to_wstring(year) + L": not taken (" +
                  (both.verdict == core::ReplyVerdict::kNotPublished ? std::wstring(L"not yet published")
                                                                     : Wide(both.why)) +
                  L")");
            continue;
        }
        // Read again each time: the file is only ever this worker's to write.
        if (!ReadStoreOrSetAside(path, stored)) return;
        core::PutYear(stored, both.arrangement);
        if (!WriteStore(path, stored)) {
            Trace(path + L": cannot be written");
            return;
        }
        changed = true;
    }
    // The window hears of a round only when a year was stored.
    if (!changed) return;
    auto taken = std::make_unique<StoredHolidays>();
    // The list as last written, so the message carries the years already in the file along with
    // the new ones.
    taken->years = std::move(stored);
    app::PostResult(job.mainWindow, app::kMsgHolidaysTaken, std::move(taken));
}

unsigned __stdcall HolidayWorker(void* argument) {
    {
        const std::unique_ptr<Job> job(static_cast<Job*>(argument));
        // An exception that left the thread function would end the whole program.
        try {
            RunJob(*job);
        } catch (...) {  // out of memory: this round is lost, the next day asks again
        }
    }
    // Reached after a caught exception too; were the flag left set, nothing would be asked again
    // until a restart.
    g_busy = false;
    return 0;
}

// The years asked on the last day anything was asked, kept for the user
// (HKCU\Software\Ravlo, "HolidaysAsked" = "yyyymmdd 2027 2028"), so that a
// restart on the same day asks nothing again.

std::map<int, int> StoredAskedDays() {
    std::map<int, int> asked;
    wchar_t text[128] = {};
    // Leaves out the last of the 128 characters, 254 bytes of 256, so the zeroed buffer stays
    // terminated.
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, kRegistryKey, kHolidaysAskedValue, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
        ERROR_SUCCESS)
        return asked;
    wchar_t* end = nullptr;
    // "20270104 2027 2028" gives the day 20270104, and the loop then maps 2027 and 2028 to it.
    const long day = std::wcstol(text, &end, 10);
    for (wchar_t* at = end; at && *at;) {
        const long year = std::wcstol(at, &end, 10);
        // No digits were read, as with stray text; without this the loop would stay on the same
        // spot.
        if (end == at) break;
        asked[static_cast<int>(year)] = static_cast<int>(day);
        at = end;
    }
    return asked;
}

// Years last asked on another day are left out, as they hold nothing back today.
void StoreAskedDays(int today, const std::map<int, int>& asked) {
    std::wstring text = std::to_wstring(today);
    for (const auto& [year, day] : asked)
        if (day == today) text += L" " + std::to_wstring(year);
    // The size of a REG_SZ value counts the terminator, hence the + 1.
    RegSetKeyValueW(HKEY_CURRENT_USER, kRegistryKey, kHolidaysAskedValue, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

const core::TimeSource* g_clock = &core::SystemClock();

// 4 January 2027 becomes 20270104; AskHolidaysWhenDue divides it back into 2027, 1 and 4.
int Today() {
    const core::LocalTime now = g_clock->Now();
    return now.year * 10000 + now.month * 100 + now.day;
}

}  // namespace

HolidaySources BuiltInHolidaySources() {
    return {L"https://cdn.jsdelivr.net/gh/NateScarlet/holiday-cn@master/",
            L"https://cdn.jsdelivr.net/npm/chinese-days/dist/years/"};
}

void UseHolidaySources(const HolidaySources& sources) { ProgramSources() = sources; }

// Keeps the address and not a copy, so the clock must outlive its use here.
void UseHolidayClock(const core::TimeSource& clock) { g_clock = &clock; }

int HolidayYear() { return g_clock->Now().year; }

std::vector<core::PublishedYear> LoadStoredHolidays(const std::wstring& configFolder) {
    std::vector<core::PublishedYear> years;
    // The result is not needed: a store that is missing or cannot serve gives an empty list either
    // way.
    ReadStoreOrSetAside(configFolder + L"\\" + kHolidayFile, years);
    return years;
}

void AskHolidaysWhenDue(HWND mainWindow, const std::wstring& configFolder, int pageYear) {
    static std::map<int, int> askedOn = StoredAskedDays();  // year -> the day it was last asked
    if (g_busy) return;
    const int today = Today();
    auto job = std::make_unique<Job>();
    // A year not asked before gets the value 0 from the map, which equals no date, so it is due.
    for (const int year : core::HolidayYearsToAsk(today / 10000, today / 100 % 100, today % 100, pageYear))
        if (askedOn[year] != today) job->years.push_back(year);
    if (job->years.empty()) return;
    // Noted before the outcome is known, so a failed round waits for the next day as well.
    for (const int year : job->years) askedOn[year] = today;
    StoreAskedDays(today, askedOn);
    job->mainWindow = mainWindow;
    job->configFolder = configFolder;
    job->sources = ProgramSources();
    // Set before the thread exists: a quick worker could otherwise clear the flag first and leave
    // it set for good.
    g_busy = true;
    // The job is lent and not yet released, so it is still freed here if the thread does not
    // start. Closing the thread's handle does not stop the thread.
    const win::Handle thread(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &HolidayWorker, job.get(), 0, nullptr)));
    if (!thread) {
        g_busy = false;
        return;
    }
    static_cast<void>(job.release());  // the worker owns it now
}

}  // namespace weather
