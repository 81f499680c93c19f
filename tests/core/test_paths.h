#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test {

// Test data lives in tests/fixtures; the build passes its location.
inline std::string FixturePath(const std::string& name) { return std::string(RAVLO_FIXTURE_DIR) + "/" + name; }

// A file below tests/fixtures, byte for byte; empty when there is none.
inline std::string FixtureBytes(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test
