// Plain HTTP GET with WinINet: owners of the WinINet handles, and the two
// fetches the weather update makes. Each fetch opens its own session, makes
// one request and closes both before it returns, so calls share nothing.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <string>

namespace weather {

// Owns one WinINet handle; closes it when it goes.
class CInternetHandle {
public:
    CInternetHandle() = default;
    virtual ~CInternetHandle();
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;

    HINTERNET handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

protected:
    HINTERNET handle_ = nullptr;
};

class CInternetSession : public CInternetHandle {
public:
    // InternetOpenW with these arguments; a null agent is the executable's
    // name without folder and extension. A failure leaves the handle null.
    CInternetSession(const wchar_t* agent, DWORD accessType, const wchar_t* proxy, const wchar_t* proxyBypass,
                     DWORD flags);
};

class CInternetFile : public CInternetHandle {};

// The response of one request.
class CHttpFile : public CInternetFile {
public:
    CHttpFile(const CInternetSession& session, const std::wstring& url);
    // The status code; 0 when there is none (nothing was opened).
    DWORD StatusCode() const;
};

// The body of a 200 reply to a GET of `url`, decoded from UTF-8 (the forecast
// page) or from the thread's ANSI code page (the IP-location reply); empty on
// any failure, for any other status, and for a body of more than 1 MiB.
std::wstring GetWebUtf8(const std::wstring& url);
std::wstring GetWebAnsi(const std::wstring& url);

// Bodies past this are not what the services send; they count as no data.
constexpr DWORD kMaxBodyBytes = 1024 * 1024;

}  // namespace weather
