#include "support/leftovers.h"

#include <tlhelp32.h>

#include "protocol/product_names.h"
#include "win/handles.h"

namespace testing_win {
namespace {

struct Search {
    DWORD pid;
    std::vector<HWND> found;
};

bool IsLibraryClass(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return lstrcmpW(name, kChildClockClass) == 0 || lstrcmpW(name, kLibraryWatchClass) == 0;
}

void Look(HWND hwnd, Search& search) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search.pid && IsLibraryClass(hwnd)) search.found.push_back(hwnd);
}

BOOL CALLBACK LookAtChild(HWND hwnd, LPARAM search) {
    Look(hwnd, *reinterpret_cast<Search*>(search));
    return TRUE;
}

BOOL CALLBACK LookAtTop(HWND hwnd, LPARAM search) {
    Look(hwnd, *reinterpret_cast<Search*>(search));
    EnumChildWindows(hwnd, &LookAtChild, search);
    return TRUE;
}

}  // namespace

std::optional<bool> HasModule(DWORD pid, const wchar_t* fileName) {
    // Toolhelp's "none" is INVALID_HANDLE_VALUE, as a file's.
    win::File snapshot;
    // The list may change while it is taken: then it is taken again.
    for (int attempt = 0; attempt < 10 && !snapshot; ++attempt) {
        snapshot.reset(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
        if (!snapshot && GetLastError() != ERROR_BAD_LENGTH) break;
    }
    if (!snapshot) return std::nullopt;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more; more = Module32NextW(snapshot.get(), &entry))
        if (lstrcmpiW(entry.szModule, fileName) == 0) return true;
    return false;
}

std::vector<HWND> LibraryWindowsOf(DWORD pid) {
    Search search{pid, {}};
    EnumWindows(&LookAtTop, reinterpret_cast<LPARAM>(&search));
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        Look(w, search);
    return search.found;
}

}  // namespace testing_win
