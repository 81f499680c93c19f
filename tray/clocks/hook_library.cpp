#include "clocks/hook_library.h"

#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"

namespace clocks {
namespace {

template <typename Fn>
void Bind(HMODULE module, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool HookLibrary::Load(const std::wstring& folder) {
    // An empty folder would make this a bare name, which the search order resolves.
    if (folder.empty()) return false;
    module_.reset(LoadLibraryExW((folder + kHookLibraryFileName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    return loaded();
}

bool HookLibrary::BindExports() {
    if (!module_) return false;
    int (*version)() = nullptr;
    Bind(module_.get(), "HookVersion", version);
    Bind(module_.get(), "HookStart", start_);
    Bind(module_.get(), "HookEnd", end_);
    Bind(module_.get(), "HookAddClock", addClock_);
    Bind(module_.get(), "HookRelease", release_);
    const bool bound = version && version() == kProtocolVersion && start_ && end_ && addClock_ && release_;
    if (!bound) Free();
    return bound;
}

void HookLibrary::Free() {
    start_ = nullptr;
    end_ = nullptr;
    addClock_ = nullptr;
    release_ = nullptr;
    module_.reset();
}

}  // namespace clocks
