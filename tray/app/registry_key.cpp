#include "app/registry_key.h"

#include "win/handles.h"

namespace app {
namespace {

constexpr DWORD kValueBufferBytes = 1024;

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

bool RegistryKey::SetKey(const std::wstring& path) {
    const std::size_t start = path.find_first_not_of(L'\\');
    if (start == std::wstring::npos) {
        path_.clear();
        return true;
    }
    path_ = path.substr(start);
    return static_cast<bool>(win::OpenRegistryKey(root_, path_.c_str(), KEY_READ, &lastStatus_));
}

DWORD RegistryKey::GetValueType(const std::wstring& name) const {
    const win::Key key = win::OpenRegistryKey(root_, path_.c_str(), KEY_QUERY_VALUE, &lastStatus_);
    if (!key) return 0;
    DWORD type = 0;
    lastStatus_ = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, nullptr);
    return lastStatus_ == ERROR_SUCCESS ? type : 0;
}

std::wstring RegistryKey::GetString(const std::wstring& name, const std::wstring& fallback) const {
    if (!IsText(GetValueType(name))) return fallback;
    const win::Key key = win::OpenRegistryKey(root_, path_.c_str(), KEY_READ, &lastStatus_);
    if (!key) return fallback;
    wchar_t buffer[kValueBufferBytes / sizeof(wchar_t) + 1] = {};
    DWORD bytes = kValueBufferBytes;
    DWORD type = 0;
    lastStatus_ = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    if (lastStatus_ != ERROR_SUCCESS || !IsText(type)) return fallback;
    // The data need not be terminated; the extra element always is.
    buffer[bytes / sizeof(wchar_t)] = L'\0';
    return buffer;
}

}  // namespace app
