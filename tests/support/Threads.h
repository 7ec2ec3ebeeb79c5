#pragma once
// The threads of this process, and a check that none a test started outlives the tests: a thread
// still running when main returns meets the statics that exit destroys.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace testsupport {

// The process's threads, the main one included; 0 when /proc cannot tell.
inline int RunningThreads() {
    std::error_code ec;
    int n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++n;
    return ec ? 0 : n;
}

// Register with ::testing::AddGlobalTestEnvironment: after the last test only the main thread
// may remain.
class NoThreadOutlivesTheTests : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_EQ(RunningThreads(), 1) << "a thread started by the tests still runs after them";
    }
};

}  // namespace testsupport
