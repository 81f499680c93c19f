#include "app/data_files.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string_view>

#include "app/file_replace.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "win/handles.h"

namespace app {
namespace {

void HideFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN))
        SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

// Whether the file holds exactly `bytes` (files far larger never do).
bool SameContent(const std::wstring& path, std::string_view bytes) {
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart != static_cast<LONGLONG>(bytes.size()))
        return false;
    std::string content(bytes.size(), '\0');
    DWORD read = 0;
    if (!content.empty() &&
        (!ReadFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr) ||
         read != content.size()))
        return false;
    return content == bytes;
}

// The known folder, which follows a redirection at once; the old "Shell
// Folders" key is only a copy that Windows writes for old programs.
std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)) && path) folder = path;
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::wstring ApplicationDataFolder() { return KnownFolder(FOLDERID_RoamingAppData); }

std::wstring DocumentsFolder() { return KnownFolder(FOLDERID_Documents); }

std::wstring PrepareConfigFolder() {
    const std::wstring dataFolder = ApplicationDataFolder() + L"\\" + kDataFolderName;
    CreateDirectoryW(dataFolder.c_str(), nullptr);
    std::wstring configFolder = dataFolder + L"\\" + kConfigFolderName;
    CreateDirectoryW(configFolder.c_str(), nullptr);
    return configFolder;
}

void InstallDataFiles(const std::wstring& configFolder) {
    // Each file is the program's own copy: written when missing, and again
    // whenever it differs (a failed first write, a damaged disk, or a new
    // release's list or page).
    const std::wstring page = configFolder + L"\\" + kCalendarPageFile;
    InstallResourceAsFile(IDR_CALENDAR_PAGE, RT_CALENDAR_NAME, page);
    HideFile(page);
    const std::wstring cities = configFolder + L"\\" + kCityListFile;
    InstallResourceAsFile(IDR_CITY_LIST, RT_INI_NAME, cities);
    HideFile(cities);
}

bool InstallResourceAsFile(unsigned id, const wchar_t* type, const std::wstring& target) {
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), type);
    const HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = bytes ? SizeofResource(self, found) : 0;
    const std::string_view wanted(static_cast<const char*>(bytes), bytes ? size : 0);

    bool done = SameContent(target, wanted);
    if (!done) {
        // Written beside the file and put in its place in one step, keeping its
        // attributes (hidden), so a crash never leaves half a list.
        done = app::ReplaceFileContent(target, [&](const std::wstring& copy) {
            win::File file(CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            DWORD written = 0;
            static const char kNothing = 0;  // what a missing resource writes: zero bytes
            return file && WriteFile(file.get(), wanted.empty() ? &kNothing : wanted.data(), size, &written, nullptr) &&
                   written == size;
        });
    }
    return done;
}

std::wstring ResolveDocumentPath(const std::wstring& path) {
    wchar_t module[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, module, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    wchar_t full[MAX_PATH];
    wchar_t* filePart = nullptr;
    if (!GetFullPathNameW(module, MAX_PATH, full, &filePart) || !filePart) return {};
    *filePart = L'\0';
    wchar_t joined[MAX_PATH];
    if (path.size() >= MAX_PATH || !PathCombineW(joined, full, path.c_str())) return {};
    return joined;
}

}  // namespace app
