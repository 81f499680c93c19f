#include "config/autostart.h"

#include <windows.h>

#include <string>

#include "app/app_globals.h"
#include "app/registry_key.h"
#include "protocol/product_names.h"
#include "win/handles.h"

namespace config {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

bool AutostartEnabled() {
    app::RegistryKey key;
    key.SetKey(kRunKey);
    if (!key.GetString(kRunValue, L"").empty()) return true;
    std::wstring text = key.GetString(kOlderRunValue, L"");
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text.find(L"zentick", 1) != std::wstring::npos;
}

bool SetAutostart(bool on) {
    const win::Key run = win::OpenRegistryKey(HKEY_CURRENT_USER, kRunKey, KEY_WRITE);
    if (!run) return false;
    if (!on) {
        RegDeleteValueW(run.get(), kRunValue);
        RegDeleteValueW(run.get(), kOlderRunValue);
        return true;
    }
    const std::wstring path = app::ExecutablePath();
    if (path.empty()) return false;
    // Quoted, so that a folder with a space in its name can never make
    // Windows start another program.
    const std::wstring command = L"\"" + path + L"\"";
    return RegSetValueExW(run.get(), kRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                          static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace config
