#include "online/city_codes.h"

#include <windows.h>

#include <string>

#include "protocol/product_names.h"
#include "weather/city_list.h"
#include "weather/location_reply.h"
#include "win/handles.h"

namespace weather {
namespace {

constexpr UINT kGbk = 936;
// The list is some 100 KB; anything far larger is not ours.
constexpr DWORD kMaxListBytes = 4 * 1024 * 1024;

// The file decoded from GBK, whatever the system's code page: the profile
// functions would read it in the ANSI code page, where no name matches on a
// system whose code page is not 936.
std::wstring ReadGbkFile(const std::wstring& path) {
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxListBytes) return {};
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
        return {};
    const int length = MultiByteToWideChar(kGbk, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kGbk, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

}  // namespace

std::wstring LookupCityCode(const LocationInfo& location, const std::wstring& configFolder) {
    const std::vector<std::wstring> keys = CityCodeKeys(location);
    if (keys.empty()) return {};
    return ListedCityCode(ReadGbkFile(configFolder + L"\\" + kCityListFile), keys);
}

}  // namespace weather
