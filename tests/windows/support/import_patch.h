// Points one entry of the test program's own import table at a stand-in for
// as long as the patch lives, so a test sees the calls the code under test
// makes into a system library (and the arguments it passes) and can still
// forward them to the real function.
#pragma once

#include <windows.h>

namespace testing_win {

class ImportPatch {
public:
    // `library` as the import table names it ("USER32.dll"), any case.
    ImportPatch(const char* library, const char* function, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool installed() const { return slot_ != nullptr; }
    // The real function, to forward to.
    template <typename Fn>
    Fn original() const {
        return reinterpret_cast<Fn>(original_);
    }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

}  // namespace testing_win
