// The local stand-in for the weather services (tests/weather/weather_server.py),
// started around the test program by ctest: where it listens, where its
// files go, and what it was asked.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_win {

struct ServedRequest {
    long long startMs = 0;
    long long endMs = 0;
    std::string path;
    std::string agent;
};

class WeatherServer {
public:
    // From the environment the server sets; empty when it is not running.
    WeatherServer();

    bool running() const { return !url_.empty(); }
    // "http://127.0.0.1:PORT" followed by `path` (which starts with "/").
    std::wstring Url(const std::wstring& path) const { return url_ + path; }
    // True when the server also answers over HTTPS with a certificate this
    // process trusts (see weather_server.py); then SecureUrl is
    // "https://localhost:PORT" + `path`, else the same as Url.
    bool secure() const { return !httpsUrl_.empty(); }
    std::wstring SecureUrl(const std::wstring& path) const { return (secure() ? httpsUrl_ : url_) + path; }
    // The same server over HTTPS with a certificate nobody vouches for; only
    // when secure().
    std::wstring UntrustedUrl(const std::wstring& path) const { return untrustedUrl_ + path; }
    // A URL on 127.0.0.1 where nothing listens.
    std::wstring ClosedUrl(const std::wstring& path) const;
    // Puts `bytes` where the server answers `path` with them.
    bool Put(const std::wstring& path, const std::string& bytes) const;
    bool Remove(const std::wstring& path) const;
    // What was asked since the last ClearLog, in order of arrival.
    std::vector<ServedRequest> Log() const;
    void ClearLog() const;

private:
    std::wstring url_;
    std::wstring httpsUrl_;
    std::wstring untrustedUrl_;
    std::wstring root_;
    std::wstring closedPort_;
};

// Bytes of `text` in code page `codePage` (65001 for UTF-8, 936 for GBK).
std::string Encode(const std::wstring& text, UINT codePage);
std::wstring Decode(const std::string& bytes, UINT codePage);

}  // namespace testing_win
