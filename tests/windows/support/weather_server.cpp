#include "weather_server.h"

#include <wininet.h>

#include <sstream>

#include "test_files.h"

#include "win/handles.h"

namespace testing_win {
namespace {

std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n > 0 && n < 1024 ? std::wstring(value, n) : std::wstring();
}

std::wstring LocalPath(const std::wstring& root, const std::wstring& path) {
    std::wstring p = root + path;
    for (wchar_t& c : p)
        if (c == L'/') c = L'\\';
    return p;
}

// A plain GET, apart from the client under test.
std::string Get(const std::wstring& url) {
    std::string body;
    const win::Internet session(InternetOpenW(L"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    const win::Internet request(
        session ? InternetOpenUrlW(session.get(), url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0) : nullptr);
    char chunk[4096];
    DWORD read = 0;
    while (request && InternetReadFile(request.get(), chunk, sizeof(chunk), &read) && read > 0)
        body.append(chunk, read);
    return body;
}

}  // namespace

WeatherServer::WeatherServer()
    : url_(Environment(L"RAVLO_WEATHER_URL")),
      httpsUrl_(Environment(L"RAVLO_WEATHER_HTTPS")),
      untrustedUrl_(Environment(L"RAVLO_WEATHER_UNTRUSTED")),
      root_(Environment(L"RAVLO_WEATHER_ROOT")),
      closedPort_(Environment(L"RAVLO_CLOSED_PORT")) {}

std::wstring WeatherServer::ClosedUrl(const std::wstring& path) const {
    return L"http://127.0.0.1:" + closedPort_ + path;
}

bool WeatherServer::Put(const std::wstring& path, const std::string& bytes) const {
    const std::wstring file = LocalPath(root_, path);
    for (std::size_t i = root_.size() + 1; i < file.size(); ++i)
        if (file[i] == L'\\') CreateDirectoryW(file.substr(0, i).c_str(), nullptr);
    return WriteTextFile(file, bytes);
}

bool WeatherServer::Remove(const std::wstring& path) const {
    return DeleteFileW(LocalPath(root_, path).c_str()) != FALSE;
}

std::vector<ServedRequest> WeatherServer::Log() const {
    std::vector<ServedRequest> requests;
    std::istringstream lines(Get(Url(L"/log")));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ServedRequest r;
        fields >> r.startMs >> r.endMs >> r.path;
        std::getline(fields >> std::ws, r.agent);
        requests.push_back(r);
    }
    return requests;
}

void WeatherServer::ClearLog() const { Get(Url(L"/log/clear")); }

std::string Encode(const std::wstring& text, UINT codePage) {
    const int n =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

std::wstring Decode(const std::string& bytes, UINT codePage) {
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

}  // namespace testing_win
