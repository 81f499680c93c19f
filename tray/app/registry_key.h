// Reads text values from the registry; no key stays open between calls.
#pragma once

#include <windows.h>

#include <string>

namespace app {

class RegistryKey {
public:
    void SetRoot(HKEY root) { root_ = root; }
    // Strips leading backslashes; true when the key opens for reading (an
    // empty path clears the key and counts as opened).
    bool SetKey(const std::wstring& path);
    // The value's type, 0 when it cannot be read.
    DWORD GetValueType(const std::wstring& name) const;
    // A REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ value (its first string) of
    // at most 1024 bytes; `fallback` for anything else.
    std::wstring GetString(const std::wstring& name, const std::wstring& fallback = L"") const;
    LONG lastStatus() const { return lastStatus_; }

private:
    HKEY root_ = HKEY_CURRENT_USER;
    std::wstring path_;
    mutable LONG lastStatus_ = 0;
};

}  // namespace app
