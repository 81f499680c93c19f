// The tests' files read one way: whole, as bytes, and a file that cannot be
// read said so. Portable; the native tests, the benchmarks and the Windows
// tests share it. (A file the program saves, the Windows tests read with
// testing_win::ReadBytes, through a handle that lets the program replace it.)
#pragma once

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace test {

// Test data lives in tests/fixtures; the build passes its location.
inline std::string FixturePath(const std::string& name) { return std::string(RAVLO_FIXTURE_DIR) + "/" + name; }

// The file's bytes, to its end; none when it cannot be opened or read.
inline std::optional<std::string> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A file below tests/fixtures. One that is missing or unreadable throws, which
// fails the test that asked with the file's name, never passing it on an
// empty text.
inline std::string FixtureBytes(const std::string& name) {
    std::optional<std::string> bytes = FileBytes(FixturePath(name));
    if (!bytes) throw std::runtime_error("cannot read the fixture " + FixturePath(name));
    return *std::move(bytes);
}

}  // namespace test
