#include "shell/hook_library.h"

namespace shell {

bool HookLibrary::Load(const std::wstring& folder) {
    // An empty folder would make this a bare name, which the search order resolves.
    if (folder.empty()) return false;
    module_.reset(LoadLibraryExW((folder + kHookLibraryName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    return loaded();
}

bool HookLibrary::BindExports() {
    if (!module_) return false;
    start_ = reinterpret_cast<StartFn>(reinterpret_cast<void*>(GetProcAddress(module_.get(), "HookStart")));
    end_ = reinterpret_cast<EndFn>(reinterpret_cast<void*>(GetProcAddress(module_.get(), "HookEnd")));
    return start_ && end_;
}

void HookLibrary::Free() {
    start_ = nullptr;
    end_ = nullptr;
    module_.reset();
}

}  // namespace shell
