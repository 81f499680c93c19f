#pragma once

#include <string>

namespace test {

// Test data lives in tests/fixtures; the build passes its location.
inline std::string FixturePath(const char* name) { return std::string(RAVLO_FIXTURE_DIR) + "/" + name; }

}  // namespace test
