#include "app/file_replace.h"

#include <windows.h>

#include "win/handles.h"

namespace app {
namespace {

BeforeReplaceHook g_beforeReplace = nullptr;

// Attributes the user may have given the file; the replacement keeps them.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool FlushToDisk(const std::wstring& path) {
    win::File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && FlushFileBuffers(file.get());
}

void Remove(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

bool MoveInPlace(const std::wstring& copy, const std::wstring& target) {
    return MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// An indexer or a virus scanner may hold the file a moment, opened without
// FILE_SHARE_DELETE: the copy is put in place again a few times over about
// half a second before the save gives up.
constexpr int kReplaceTries = 6;
constexpr DWORD kReplacePauseMs = 100;

bool HeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

bool PutInPlace(const std::wstring& copy, const std::wstring& target, bool existed) {
    for (int attempt = 1;; ++attempt) {
        // ReplaceFileW keeps the target's attributes and security; where it
        // cannot work (some file systems), a replacing rename does the job.
        if ((existed &&
             ReplaceFileW(target.c_str(), copy.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
            MoveInPlace(copy, target))
            return true;
        if (attempt == kReplaceTries || !HeldByAnother(GetLastError())) return false;
        Sleep(kReplacePauseMs);
    }
}

}  // namespace

void SetBeforeReplaceHook(BeforeReplaceHook hook) { g_beforeReplace = hook; }

bool ReplaceFileContent(const std::wstring& target, const std::function<bool(const std::wstring& copy)>& write) {
    const std::wstring copy = target + L".tmp";
    Remove(copy);  // what an interrupted save left behind
    const DWORD before = GetFileAttributesW(target.c_str());
    const bool existed = before != INVALID_FILE_ATTRIBUTES;

    const bool done = write(copy) && FlushToDisk(copy) && (!g_beforeReplace || g_beforeReplace(copy, target)) &&
                      PutInPlace(copy, target, existed);
    if (!done) {
        Remove(copy);
        return false;
    }
    const DWORD after = GetFileAttributesW(target.c_str());
    if (existed && after != INVALID_FILE_ATTRIBUTES && (after & kKeptAttributes) != (before & kKeptAttributes))
        SetFileAttributesW(target.c_str(), (after & ~kKeptAttributes) | (before & kKeptAttributes));
    return true;
}

}  // namespace app
