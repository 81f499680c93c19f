#include "online/internet.h"

#include <shlwapi.h>
#include <wininet.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <utility>

#include "win/handles.h"
#include "win/trace.h"

namespace weather {
namespace {

constexpr const wchar_t* kAgent = L"GetWeb";
constexpr UINT kGbk = 936;

// One request's handles and the watchdog that ends it after its limit.
// WinINet's time-outs bound each wait, not the whole: a reply dripped a byte
// at a time would go on for ever. Closing the handles from the watchdog makes
// the blocking call return. Every handle is taken, handed out and closed
// under the lock, so whoever closes first closes, and the other never does.
class Transfer {
public:
    explicit Transfer(DWORD limitMs) : limitMs_(limitMs) {}
    ~Transfer() {
        timer_.reset();  // stops the watchdog, waiting for it if it is running
        Close();
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Opens the session, the connection and the request, and sends it (up to
    // the reply's headers). False when there is no reply.
    bool Open(const wchar_t* agent, const std::wstring& url, const wchar_t* referer) {
        URL_COMPONENTSW parts{sizeof(parts)};
        wchar_t host[256] = {}, path[2048] = {};
        parts.lpszHostName = host;
        parts.dwHostNameLength = static_cast<DWORD>(std::size(host));
        parts.lpszUrlPath = path;
        parts.dwUrlPathLength = static_cast<DWORD>(std::size(path));
        parts.dwExtraInfoLength = 1;  // the query stays with the path
        if (!InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) || !host[0]) return false;
        const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
        if (!secure && parts.nScheme != INTERNET_SCHEME_HTTP) return false;
        std::wstring object = path[0] ? path : L"/";
        if (parts.lpszExtraInfo && parts.dwExtraInfoLength) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

        const HINTERNET session = InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        if (!session) return false;
        Adopt(session_, session);
        SetTimeouts(session);
        StartWatchdog();
        const HINTERNET connection =
            InternetConnectW(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
        if (!Adopt(connection_, connection)) return false;
        // Some WinINet builds take the send and receive time-outs from the
        // connection only, not from the session it belongs to.
        SetTimeouts(connection);
        // Nothing cached: every update must see the service's reply of now.
        DWORD flags = INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                      INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;
        if (secure) flags |= INTERNET_FLAG_SECURE;
        const HINTERNET request =
            HttpOpenRequestW(connection, L"GET", object.c_str(), nullptr, referer, nullptr, flags, 0);
        if (!Adopt(request_, request)) return false;
        return HttpSendRequestW(request, nullptr, 0, nullptr, 0) && !expired();
    }

    // The request handle for one more call, or null once the limit is past.
    HINTERNET request() {
        const win::ExclusiveHold held = lock_.LockExclusive();
        return expired_ ? nullptr : request_.get();
    }

    bool expired() {
        const win::ExclusiveHold held = lock_.LockExclusive();
        return expired_;
    }

private:
    static void SetTimeouts(HINTERNET handle) {
        for (DWORD option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
              INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
            DWORD ms = kStepTimeoutMs;
            InternetSetOptionW(handle, option, &ms, sizeof(ms));
        }
    }

    // Keeps `handle` unless the watchdog has fired meanwhile (then it is
    // closed here, under the lock); false when there is nothing to go on with.
    bool Adopt(win::Internet& slot, HINTERNET handle) {
        const win::ExclusiveHold held = lock_.LockExclusive();
        win::Internet owned(handle);
        if (expired_) return false;
        slot = std::move(owned);
        return static_cast<bool>(slot);
    }

    void StartWatchdog() {
        timer_.reset(CreateThreadpoolTimer(&Transfer::Expire, this, nullptr));
        if (!timer_) return;
        ULARGE_INTEGER due;
        due.QuadPart = static_cast<ULONGLONG>(-static_cast<LONGLONG>(limitMs_) * 10000);  // relative, 100 ns
        FILETIME when;
        when.dwLowDateTime = due.LowPart;
        when.dwHighDateTime = due.HighPart;
        SetThreadpoolTimer(timer_.get(), &when, 0, 0);
    }

    static void CALLBACK Expire(PTP_CALLBACK_INSTANCE, PVOID self, PTP_TIMER) {
        auto* transfer = static_cast<Transfer*>(self);
        const win::ExclusiveHold held = transfer->lock_.LockExclusive();
        transfer->expired_ = true;
        transfer->CloseLocked();
    }

    void Close() {
        const win::ExclusiveHold held = lock_.LockExclusive();
        CloseLocked();
    }

    void CloseLocked() {
        request_.reset();
        connection_.reset();
        session_.reset();
    }

    const DWORD limitMs_;
    win::SrwLock lock_;
    win::Internet session_;
    win::Internet connection_;
    win::Internet request_;
    bool expired_ = false;
    win::ThreadpoolTimer timer_;  // declared last: it goes first
};

std::wstring ProgramName() {
    wchar_t own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    own[MAX_PATH - 1] = L'\0';
    PathRemoveExtensionW(own);
    return PathFindFileNameW(own);
}

DWORD QueryStatus(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
    return status;
}

std::wstring QueryContentType(HINTERNET request) {
    wchar_t text[256] = {};
    DWORD size = sizeof(text) - sizeof(wchar_t);
    if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_TYPE, text, &size, nullptr)) return {};
    return text;
}

// `bytes` in `codePage`, or nothing when they are not valid there.
bool DecodeStrict(const std::string& bytes, UINT codePage, std::wstring& text) {
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) return false;
    text.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length) == length;
}

std::wstring DecodeLenient(const std::string& bytes, UINT codePage) {
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

// The code page a Content-Type's charset names, 0 for none we know.
UINT DeclaredCodePage(std::wstring contentType) {
    std::transform(contentType.begin(), contentType.end(), contentType.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    const std::size_t at = contentType.find(L"charset=");
    if (at == std::wstring::npos) return 0;
    std::wstring name = contentType.substr(at + 8);
    name.erase(std::remove(name.begin(), name.end(), L'"'), name.end());
    name = name.substr(0, name.find_first_of(L"; \t"));
    if (name == L"utf-8" || name == L"utf8") return CP_UTF8;
    if (name == L"gbk" || name == L"gb2312" || name == L"cp936" || name == L"x-gbk") return kGbk;
    if (name == L"gb18030") return 54936;
    return 0;
}

// Why a fetch gave no body, for whoever traces; `code` the system's error or
// the reply's status.
void TraceFetch(const std::wstring& url, const wchar_t* why, DWORD code) {
    trace::Failure(L"HTTP GET", (url + L": " + why).c_str(), code);
}

// Whether a request that failed with `error` before any reply still reached
// a server: every failure but an unresolved name, a refused connection and
// an offline system came from one (a time-out, a reset, a certificate).
bool Reached(DWORD error) {
    switch (error) {
        case ERROR_INTERNET_NAME_NOT_RESOLVED:
        case ERROR_INTERNET_CANNOT_CONNECT:
        case ERROR_INTERNET_DISCONNECTED:
        case ERROR_INTERNET_INVALID_URL:
        case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        case ERROR_SUCCESS: return false;
        default: return true;
    }
}

// A read that failed (`request` null: the limit took the handle away).
void TraceRead(const std::wstring& url, HINTERNET request) {
    const DWORD error = GetLastError();
    TraceFetch(url, request ? L"the body could not be read" : L"the body was cut off at the limit",
               request ? error : 0);
}

HttpReply HttpGetInChunks(const std::wstring& url, const wchar_t* agent, DWORD limitMs, DWORD chunkBytes,
                          const wchar_t* referer = nullptr) {
    HttpReply reply;
    const std::wstring ownName = agent ? std::wstring() : ProgramName();
    Transfer transfer(limitMs);
    if (!transfer.Open(agent ? agent : ownName.c_str(), url, referer)) {
        const DWORD error = GetLastError();
        const bool expired = transfer.expired();
        TraceFetch(url, expired ? L"no reply within the limit" : L"no reply", error);
        if (expired || Reached(error)) reply.end = FetchEnd::kBadReply;
        return reply;
    }
    reply.end = FetchEnd::kBadReply;  // from here on a server has answered
    HINTERNET request = transfer.request();
    if (!request) {
        TraceFetch(url, L"no reply within the limit", 0);
        return reply;
    }
    reply.status = QueryStatus(request);
    reply.contentType = QueryContentType(request);
    if (reply.status != HTTP_STATUS_OK) {
        TraceFetch(url, L"status other than 200", reply.status);
        return reply;
    }
    // Only what has arrived is read each time, so no read waits for a full
    // chunk of a dripped reply, and the limit is checked between reads.
    std::string body;
    std::string chunk(chunkBytes, '\0');
    for (;;) {
        DWORD available = 0, read = 0;
        request = transfer.request();
        if (!request || !InternetQueryDataAvailable(request, &available, 0, 0)) {
            TraceRead(url, request);
            return reply;
        }
        if (available == 0) break;
        request = transfer.request();
        if (!request || !InternetReadFile(request, chunk.data(), std::min(available, chunkBytes), &read)) {
            TraceRead(url, request);
            return reply;
        }
        if (read == 0) break;
        if (body.size() + read > kMaxBodyBytes) {
            TraceFetch(url, L"a body of more than 1 MiB", 0);
            return reply;
        }
        body.append(chunk.data(), read);
    }
    // Cut off at the limit: what came is not the whole body.
    if (transfer.expired()) {
        TraceFetch(url, L"the body was cut off at the limit", 0);
        return reply;
    }
    reply.body = std::move(body);
    reply.end = FetchEnd::kBody;
    return reply;
}

}  // namespace

HttpReply HttpGet(const std::wstring& url, const wchar_t* agent, DWORD limitMs) {
    return HttpGetInChunks(url, agent, limitMs, 2024);
}

std::wstring DecodeByOwnEncoding(const std::string& body, const std::wstring& contentType) {
    // Valid UTF-8 first: Chinese text in GBK is almost never valid UTF-8,
    // while UTF-8 bytes often pass as GBK, so a wrong label cannot mislead.
    std::wstring text;
    if (DecodeStrict(body, CP_UTF8, text)) return text;
    const UINT declared = DeclaredCodePage(contentType);
    if (declared && DecodeStrict(body, declared, text)) return text;
    return DecodeLenient(body, kGbk);
}

// Each body is decoded once, whole, so a character whose bytes arrived in two
// reads comes out whole.
std::wstring GetWebUtf8(const std::wstring& url) { return FetchUtf8(url).text; }

std::wstring GetWebUtf8(const std::wstring& url, const wchar_t* referer) { return FetchUtf8(url, referer).text; }

std::wstring GetWebAnsi(const std::wstring& url) { return FetchAnsi(url).text; }

WebText FetchUtf8(const std::wstring& url, const wchar_t* referer) {
    const HttpReply reply = HttpGetInChunks(url, kAgent, kRequestLimitMs, 2024, referer);
    if (reply.end != FetchEnd::kBody) return {{}, reply.end};
    return {DecodeLenient(reply.body, CP_UTF8), reply.end};
}

WebText FetchAnsi(const std::wstring& url) {
    const HttpReply reply = HttpGetInChunks(url, kAgent, kRequestLimitMs, 1024);
    if (reply.end != FetchEnd::kBody || reply.body.empty()) return {{}, reply.end};
    return {DecodeByOwnEncoding(reply.body, reply.contentType), reply.end};
}

}  // namespace weather
