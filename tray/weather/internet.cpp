#include "internet.h"

#include <shlwapi.h>

namespace weather {
namespace {

constexpr const wchar_t* kAgent = L"GetWeb";

// HTTPS (the second forecast service) is asked afresh each time, and its
// replies stay out of WinINet's cache on disk; certificates are checked as
// WinINet does by default. Plain HTTP keeps the flag it always had.
DWORD RequestFlags(const std::wstring& url) {
    const bool https = _wcsnicmp(url.c_str(), L"https://", 8) == 0;
    return INTERNET_FLAG_KEEP_CONNECTION | (https ? INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE : 0);
}

// Reads the whole body in chunks of `Chunk` bytes and decodes it once, so a
// character whose bytes straddle two reads comes out whole.
template <DWORD Chunk>
std::wstring Fetch(const std::wstring& url, UINT codePage) {
    const CInternetSession session(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    const CHttpFile file(session, url);  // closed before the session
    if (file.StatusCode() != HTTP_STATUS_OK) return {};
    std::string body;
    char chunk[Chunk];
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(file.handle(), chunk, Chunk, &read) || read == 0) break;
        if (body.size() + read > kMaxBodyBytes) return {};
        body.append(chunk, read);
    }
    if (body.empty()) return {};
    const int size = static_cast<int>(body.size());
    const int length = MultiByteToWideChar(codePage, 0, body.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, body.data(), size, text.data(), length);
    return text;
}

}  // namespace

CInternetHandle::~CInternetHandle() {
    if (handle_) InternetCloseHandle(handle_);
    handle_ = nullptr;
}

CInternetSession::CInternetSession(const wchar_t* agent, DWORD accessType, const wchar_t* proxy,
                                   const wchar_t* proxyBypass, DWORD flags) {
    wchar_t own[MAX_PATH] = {};
    if (!agent) {
        GetModuleFileNameW(nullptr, own, MAX_PATH);
        own[MAX_PATH - 1] = L'\0';
        PathRemoveExtensionW(own);
        agent = PathFindFileNameW(own);
    }
    handle_ = InternetOpenW(agent, accessType, proxy, proxyBypass, flags);
}

CHttpFile::CHttpFile(const CInternetSession& session, const std::wstring& url) {
    if (session)
        handle_ = InternetOpenUrlW(session.handle(), url.c_str(), nullptr, static_cast<DWORD>(-1), RequestFlags(url), 0);
}

DWORD CHttpFile::StatusCode() const {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (handle_) HttpQueryInfoW(handle_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    return status;
}

std::wstring GetWebUtf8(const std::wstring& url) { return Fetch<2024>(url, CP_UTF8); }
std::wstring GetWebAnsi(const std::wstring& url) { return Fetch<1024>(url, CP_THREAD_ACP); }

}  // namespace weather
