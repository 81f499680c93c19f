/*
 * Builds paths below the test output folder, writes and reads the tests' files, and starts
 * processes for them. FreshFolder gets its path from OutputPath, then deletes and remakes that
 * folder. Both PNG writers hand their pixels to SavePixels, which starts GDI+ for that one call.
 * The file writers report failure as false, while the folder helpers ignore errors.
 */
#include "test_files.h"

#include <gdiplus.h>
#include <shellapi.h>

#include <cstdio>
#include <vector>

#include "win/gdiplus_handles.h"

namespace testing_win {
namespace {

namespace gdip = Gdiplus::DllExports;

// The PNG encoder of GDI+, {557CF406-1A04-11D3-9A73-0000F81EF32E}.
const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Creates each level in turn, since CreateDirectoryW makes only the last one. Starting at index 3
// skips the drive: for Z:\a\b it creates Z:\a at i = 4 and Z:\a\b at i = 6. A level that exists
// already just fails, which does no harm.
void MakeFolders(const std::wstring& path) {
    for (std::size_t i = 3; i <= path.size(); ++i)
        if (i == path.size() || path[i] == L'\\' || path[i] == L'/')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

void RemoveTree(const std::wstring& folder) {
    std::wstring from = folder;
    from.push_back(L'\0');  // double-terminated list
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    // c_str() adds its own null after the one pushed above; without both, the shell would read on
    // past the path.
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

// Pixels (top row first) saved as a PNG with GDI+.
bool SavePixels(const std::wstring& path, int width, int height, std::vector<unsigned> pixels,
                Gdiplus::PixelFormat format) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    // Declared before the bitmap, so that it is destroyed after it: GDI+ objects must be gone
    // before GDI+ shuts down.
    const win::gdip::Session session(token);
    win::gdip::Bitmap bitmap;
    // The stride is in bytes, 4 per pixel, so a row 16 pixels wide takes 64. GDI+ does not copy
    // the buffer, and `pixels`, a parameter held by value, outlives the bitmap.
    return gdip::GdipCreateBitmapFromScan0(width, height, width * 4, format, reinterpret_cast<BYTE*>(pixels.data()),
                                           bitmap.put()) == Gdiplus::Ok &&
           gdip::GdipSaveImageToFile(bitmap.get(), path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
}

}  // namespace

std::wstring WinPath(const wchar_t* path) {
    std::wstring p = path;
    for (wchar_t& c : p)
        if (c == L'/') c = L'\\';
    return p;
}

std::wstring OutputPath(const std::wstring& name) {
    const std::wstring folder = WinPath(RAVLO_TEST_OUT);
    MakeFolders(folder);
    return folder + L"\\" + name;
}

std::wstring FreshFolder(const std::wstring& name) {
    const std::wstring folder = OutputPath(name);
    RemoveTree(folder);
    MakeFolders(folder);
    return folder;
}

bool WriteSolidPng(const std::wstring& path, int size, unsigned argb) {
    // One factor is widened before multiplying, so the pixel count is not worked out in int.
    return SavePixels(path, size, size, std::vector<unsigned>(static_cast<std::size_t>(size) * size, argb),
                      PixelFormat32bppARGB);
}

bool WritePng(const std::wstring& path, int width, int height, const unsigned* pargb) {
    return SavePixels(path, width, height,
                      std::vector<unsigned>(pargb, pargb + static_cast<std::size_t>(width) * height),
                      PixelFormat32bppPARGB);
}

// Replaces an existing file and writes the bytes as they are. True only when all of them were
// written.
bool WriteTextFile(const std::wstring& path, const std::string& bytes) {
    const win::File f(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return f && WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::string ReadBytes(const std::wstring& path) {
    // Shared for writing and deleting too: a test that polls a file the
    // program saves must never be the reason the program's replace fails.
    const win::File f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return {};
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
        DWORD read = 0;
        // An error midway gives an empty result, not the part read so far. A file of 100000 bytes
        // takes reads of 65536 and 34464, then one of 0 that marks the end.
        if (!ReadFile(f.get(), chunk, sizeof(chunk), &read, nullptr)) return {};
        if (read == 0) return bytes;
        bytes.append(chunk, read);
    }
}

FILETIME WriteTime(const std::wstring& path) {
    // Zeroed first, so a file that cannot be queried gives a zero time.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

std::vector<std::wstring> ShippedIconNumbers() {
    std::vector<std::wstring> numbers;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((WinPath(RAVLO_PICTURES_DIR) + L"\\resources\\*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return numbers;
    do {
        // "7.png", not the same icon drawn for another scale or a light taskbar.
        const std::wstring name = found.cFileName;
        // Cuts the four characters of ".png"; only a stem made of digits alone is kept, as text
        // and in the order the search finds it.
        const std::wstring stem = name.substr(0, name.size() - 4);
        if (!stem.empty() && stem.find_first_not_of(L"0123456789") == std::wstring::npos) numbers.push_back(stem);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return numbers;
}

HANDLE LaunchProcess(const std::wstring& commandLine, DWORD* pid) {
    // CreateProcessW may write into its command line, so it gets a copy that can be changed.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    // Wine on a loaded machine has been seen to refuse a start now and then;
    // a test's process is tried again before the test is failed for it.
    for (int attempt = 0;; ++attempt) {
        if (CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) break;
        const DWORD error = GetLastError();
        std::fprintf(stderr, "[ NOTE     ] CreateProcess failed (%lu), attempt %d: %ls\n", error, attempt + 1,
                     commandLine.c_str());
        // Attempts 0, 1 and 2 make three tries with two pauses, about a second in all; `pid` is
        // not set on failure.
        if (attempt == 2) return nullptr;
        Sleep(500);
    }
    // The thread handle is not needed and is closed here; the process handle passes to the caller,
    // who must close it.
    const win::Handle thread(pi.hThread);
    if (pid) *pid = pi.dwProcessId;
    return pi.hProcess;
}

}  // namespace testing_win
