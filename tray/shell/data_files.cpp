#include "data_files.h"

#include <windows.h>
#include <shlwapi.h>

#include "config/registry_key.h"
#include "resource_ids.h"
#include "win_handles.h"

namespace shell {
namespace {

using Wow64DisableFn = BOOL(WINAPI*)(PVOID*);
using Wow64RevertFn = BOOL(WINAPI*)(PVOID);

// The WOW64 file-system redirection calls, looked up by name: they exist only
// where a 64-bit Windows runs 32-bit programs.
template <typename Fn>
Fn Kernel32Function(const char* name) {
    win::Module kernel(LoadLibraryW(L"Kernel32.dll"));
    if (!kernel) return nullptr;
    // Kernel32 stays loaded in every process: the pointer outlives our reference.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel.get(), name)));
}

void HideFile(const std::wstring& path) { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN); }

}  // namespace

std::wstring ApplicationDataFolder() {
    config::RegistryKey key;
    key.SetKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    return key.GetString(L"AppData");
}

std::wstring PrepareConfigFolder() {
    const std::wstring dataFolder = ApplicationDataFolder() + L"\\Ravlo";
    CreateDirectoryW(dataFolder.c_str(), nullptr);
    const std::wstring configFolder = dataFolder + L"\\Config";
    CreateDirectoryW(configFolder.c_str(), nullptr);

    // Hidden copies are never replaced (CREATE_ALWAYS refuses a hidden file),
    // so each file is written at the first start only.
    const std::wstring page = configFolder + L"\\LunarCalendar.html";
    InstallResourceAsFile(IDR_CALENDAR_PAGE, RT_CALENDAR_NAME, page);
    HideFile(page);
    const std::wstring cities = configFolder + L"\\CityList.ini";
    InstallResourceAsFile(IDR_CITY_LIST, RT_INI_NAME, cities);
    HideFile(cities);
    return configFolder;
}

std::wstring ConfigFolder() { return ApplicationDataFolder() + L"\\Ravlo\\Config"; }

bool InstallResourceAsFile(unsigned id, const wchar_t* type, const std::wstring& target) {
    PVOID redirection = nullptr;
    bool disabled = false;
    if (auto disable = Kernel32Function<Wow64DisableFn>("Wow64DisableWow64FsRedirection"))
        disabled = disable(&redirection) != FALSE;

    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), type);
    const HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = bytes ? SizeofResource(self, found) : 0;
    // CREATE_ALWAYS refuses an existing hidden file; ask first, so the rule
    // holds wherever the file system does not enforce it.
    const DWORD existing = GetFileAttributesW(target.c_str());
    const bool hidden = existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_HIDDEN);
    win::File file(hidden ? INVALID_HANDLE_VALUE
                          : CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    if (disabled)
        if (auto revert = Kernel32Function<Wow64RevertFn>("Wow64RevertWow64FsRedirection")) revert(redirection);
    if (!file) return false;
    static const char kNothing = 0;  // what a missing resource writes: zero bytes
    DWORD written = 0;
    return WriteFile(file.get(), bytes ? bytes : &kNothing, size, &written, nullptr) && written == size;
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

}  // namespace shell
