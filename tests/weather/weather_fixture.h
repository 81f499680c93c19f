// The recorded forecast page of the tests (tests/fixtures/weather), as text.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "tools/clocktext/utf8.h"

namespace test {

inline std::wstring ForecastFixture() {
    std::ifstream in(std::string(RAVLO_FIXTURE_DIR) + "/weather/101010100.html", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return clocktext::FromUtf8(bytes.str());
}

// `page` with the pair of `key` taken out, or with `insert` put in front of it.
inline std::wstring WithoutPair(std::wstring page, const std::wstring& key) {
    const std::size_t at = page.find(L"\"" + key + L"\":\"");
    if (at == std::wstring::npos) return page;
    const std::size_t end = page.find(L"\",", at + key.size() + 4);
    page.erase(at, end + 2 - at);
    return page;
}

inline std::wstring InsertBefore(std::wstring page, const std::wstring& key, const std::wstring& insert) {
    const std::size_t at = page.find(L"\"" + key + L"\":\"");
    if (at != std::wstring::npos) page.insert(at, insert);
    return page;
}

}  // namespace test
