// Plain HTTP(S) GET with WinINet: one session and one request per fetch,
// closed before it returns, so calls share nothing. Every fetch is bounded in
// time: a server that accepts and never answers, or drips its reply, costs
// its caller at most kRequestLimitMs.
#pragma once

#include <windows.h>

#include <string>

namespace weather {

// Bodies past this are not what the services send; they count as no data.
constexpr DWORD kMaxBodyBytes = 1024 * 1024;
// WinINet's own connect, send and receive time-outs.
constexpr DWORD kStepTimeoutMs = 10 * 1000;
// The whole request, however the server spreads it out.
constexpr DWORD kRequestLimitMs = 30 * 1000;

// How a fetch ended, so that a user can be told why there is no data.
enum class FetchEnd {
    kBody,          // a 200 reply, its whole body within the limits
    kBadReply,      // a server was reached, but gave no such body: another status, a body too
                    // large or cut off, no answer in time, a failed secure connection
    kNoConnection,  // no server reached: its name did not resolve, nothing took the connection
};

struct HttpReply {
    DWORD status = 0;          // 0: no reply (no connection, or the limit cut it off)
    std::string body;          // empty unless the whole body arrived within the limits
    std::wstring contentType;  // the Content-Type header, as sent
    FetchEnd end = FetchEnd::kNoConnection;
};

// A fetched text and how its fetch ended; the text is empty unless `end` is kBody.
struct WebText {
    std::wstring text;
    FetchEnd end = FetchEnd::kNoConnection;
};

// GET `url` as `agent` (null: the executable's name without folder and
// extension). The body is read only for a 200 reply.
HttpReply HttpGet(const std::wstring& url, const wchar_t* agent, DWORD limitMs = kRequestLimitMs);

// The body of a 200 reply to a GET of `url` as "GetWeb"; empty on any
// failure, for any other status, and for a body of more than 1 MiB.
// GetWebUtf8 decodes UTF-8 (the forecast page); GetWebAnsi decodes the reply
// by its own encoding, whatever the system's code page: UTF-8 when valid,
// else the charset it declares when valid there, else GBK.
std::wstring GetWebUtf8(const std::wstring& url);
// The same with `referer` sent as the request's Referer.
std::wstring GetWebUtf8(const std::wstring& url, const wchar_t* referer);
std::wstring GetWebAnsi(const std::wstring& url);
// The same with how the fetch ended.
WebText FetchUtf8(const std::wstring& url, const wchar_t* referer = nullptr);
WebText FetchAnsi(const std::wstring& url);

// How GetWebAnsi decodes a body, for the tests.
std::wstring DecodeByOwnEncoding(const std::string& body, const std::wstring& contentType);

}  // namespace weather
