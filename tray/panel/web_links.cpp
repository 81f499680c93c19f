#include "panel/web_links.h"

#include <windows.h>
#include <shellapi.h>
#include <wininet.h>

namespace panel {
namespace {

// Case-insensitive ASCII prefix test.
bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
    for (; *prefix; ++text, ++prefix) {
        wchar_t c = *text;
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != *prefix) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(const wchar_t* address) {
    if (!address) return false;
    const wchar_t* rest = nullptr;
    if (StartsWith(address, L"http://"))
        rest = address + 7;
    else if (StartsWith(address, L"https://"))
        rest = address + 8;
    else
        return false;
    // A host must follow; "http:///x" or "http://?" name none.
    if (*rest == L'\0' || *rest == L'/' || *rest == L'?' || *rest == L'#' || *rest == L'\\') return false;
    std::size_t length = 0;
    for (const wchar_t* p = address; *p; ++p, ++length)
        if (*p <= L' ' || *p == L'"' || (*p >= 0x7F && *p <= 0x9F) || length >= INTERNET_MAX_URL_LENGTH) return false;
    return true;
}

bool OpenInDefaultBrowser(const wchar_t* address) {
    if (!IsWebAddress(address)) return false;
    ShellExecuteW(nullptr, nullptr, address, nullptr, nullptr, SW_SHOW);  // the result does not matter
    return true;
}

}  // namespace panel
