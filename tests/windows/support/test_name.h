// The running test's name, fit for a file or folder name.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_win {

inline std::wstring TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::wstring(name.begin(), name.end());
}

}  // namespace testing_win
