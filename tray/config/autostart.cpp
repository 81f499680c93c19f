#include "config/autostart.h"

#include <string>

#include "app/app_globals.h"
#include "app/registry_key.h"
#include "common/win_handles.h"
#include "config/app_settings.h"

namespace config {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

bool AutostartEnabled() {
    app::RegistryKey key;
    key.SetKey(kRunKey);
    std::wstring text = key.GetString(L"Zentick", L"");
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text.find(L"zentick", 1) != std::wstring::npos;
}

void AutostartClicked(HWND checkBox) {
    const bool ticked = SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (const win::Key run = win::OpenRegistryKey(HKEY_CURRENT_USER, kRunKey, KEY_WRITE)) {
        if (!ticked) {
            RegDeleteValueW(run.get(), L"Horalu");
        } else if (const std::wstring path = app::ExecutablePath(); !path.empty()) {
            // Quoted, so that a folder with a space in its name can never
            // make Windows start another program.
            const std::wstring command = L"\"" + path + L"\"";
            RegSetValueExW(run.get(), L"Horalu", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                           static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        }
    }
    Settings().autostart = ticked;
}

}  // namespace config
