#include "app/app_globals.h"

namespace app {

AppGlobals& App() {
    static AppGlobals globals;
    return globals;
}

std::wstring ExecutablePath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::wstring(path, n);
}

std::wstring ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    const std::size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace app
