// The test thread lives in a COM apartment for the whole run, as the
// program's UI thread does.
#pragma once

#include <gtest/gtest.h>

#include <objbase.h>

namespace testing_win {

class ComApartment : public ::testing::Environment {
public:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

inline ::testing::Environment* const kComApartment = ::testing::AddGlobalTestEnvironment(new ComApartment);

}  // namespace testing_win
