#pragma once
// A test fixture that shares one running site simulator among the tests of a suite. Test
// programs that use it link sitesim_fixture.

#include <gtest/gtest.h>

#include <string>

#include "sitesim/fixture/SiteSim.h"

namespace testsupport {

// The simulator starts before a suite's first test and stops after its last. SetUp fails the
// test when the simulator is not running and forgets the requests earlier tests made. A
// fixture that adds its own steps calls the base first:
//     ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
class SiteSimTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim = new sitesim::SiteSim; }
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(sim->Running()) << sim->Error();
        sim->Clear();
    }
    // The simulator's own address followed by path ("/echo?x").
    static std::string Url(const std::string& path) { return sim->BaseUrl() + path; }

    static inline sitesim::SiteSim* sim = nullptr;
};

}  // namespace testsupport
