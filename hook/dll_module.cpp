#include "hook/dll_module.h"

namespace zentick {
namespace {

HINSTANCE g_instance = nullptr;
DWORD g_loaderThread = 0;

}  // namespace

HINSTANCE ModuleInstance() noexcept { return g_instance; }

DWORD LoaderThread() noexcept { return g_loaderThread; }

}  // namespace zentick

// Only what the loader allows: remember the module and who loaded it.
// Everything else starts lazily on the shell's thread, in the hook procedure.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        zentick::g_instance = instance;
        zentick::g_loaderThread = GetCurrentThreadId();
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
