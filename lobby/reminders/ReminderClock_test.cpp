#include "lobby/reminders/ReminderClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"

namespace lobby {
namespace {

TEST(ReminderClock, OnlyASpeedOfTwoOrMoreReplacesTheSystemClock) {
    qvbase::Config& config = qvbase::Config::Instance();
    const char* const keep[] = {"", "abc", "-5", "0", "1"};
    for (const char* value : keep) {
        config.Set(qvbase::kTestClockSpeed.key, value);
        EXPECT_FALSE(ReminderClockFromSettings()) << '"' << value << '"';
    }
    config.Set(qvbase::kTestClockSpeed.key, 3600);
    auto clock = ReminderClockFromSettings();
    ASSERT_TRUE(clock);
    kit::Time start = clock();
    EXPECT_LE(std::llabs(start - kit::GetSysTime()), 1) << "starts at the system's time";
    // An hour a second: a minute passes within a few real milliseconds.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (clock() - start < 60 && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    EXPECT_GE(clock() - start, 60);
    EXPECT_LT(clock() - start, 3600 * 5 + 1);
    config.Set(qvbase::kTestClockSpeed.key, "");
}

}  // namespace
}  // namespace lobby
