#include "config/document_file.h"

#include <windows.h>

#include <cstring>
#include <string_view>

#include "win/handles.h"

namespace config {
namespace {

// "<!DOCTYPE" in the encodings a settings file may have: ASCII-compatible
// ones (UTF-8, GBK) and UTF-16 either way round.
bool DeclaresDtd(std::string_view bytes) {
    static constexpr char kAscii[] = "<!DOCTYPE";
    constexpr std::size_t n = sizeof(kAscii) - 1;
    if (bytes.find(std::string_view(kAscii, n)) != std::string_view::npos) return true;
    for (int highFirst = 0; highFirst < 2; ++highFirst) {
        std::string wide;
        for (std::size_t i = 0; i < n; ++i) {
            wide += highFirst ? '\0' : kAscii[i];
            wide += highFirst ? kAscii[i] : '\0';
        }
        if (bytes.find(wide) != std::string_view::npos) return true;
    }
    return false;
}

std::wstring TwoDigits(WORD value) {
    return std::wstring(1, static_cast<wchar_t>(L'0' + value / 10 % 10)) + static_cast<wchar_t>(L'0' + value % 10);
}

}  // namespace

DocumentFile InspectDocumentFile(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? DocumentFile::Missing
                                                                              : DocumentFile::Inaccessible;
    }
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return DocumentFile::Inaccessible;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return DocumentFile::Inaccessible;
    if (size.QuadPart > static_cast<LONGLONG>(kMaxDocumentBytes)) return DocumentFile::NotOurs;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()))
        return DocumentFile::Inaccessible;
    return DeclaresDtd(bytes) ? DocumentFile::NotOurs : DocumentFile::Readable;
}

std::wstring SetDocumentAside(const std::wstring& path) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::wstring stamp = std::to_wstring(now.wYear) + TwoDigits(now.wMonth) + TwoDigits(now.wDay) + L"-" +
                               TwoDigits(now.wHour) + TwoDigits(now.wMinute) + TwoDigits(now.wSecond);
    const std::wstring base = path + L".unreadable-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        std::wstring aside = n == 1 ? base : base + L"-" + std::to_wstring(n);
        // No MOVEFILE_REPLACE_EXISTING: a name that is taken is tried no further.
        if (MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return aside;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return {};
    }
    return {};
}

}  // namespace config
