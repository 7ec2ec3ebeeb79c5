#include "lobby/reminders/ReminderClock.h"

#include <algorithm>
#include <chrono>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"

namespace lobby {

std::function<kit::Time()> ReminderClockFromSettings() {
    int speed = qvbase::Config::Instance().Read(qvbase::kTestClockSpeed);
    if (speed < 2) return {};
    speed = std::min(speed, 3600);
    kit::Time start = kit::GetSysTime();
    auto origin = std::chrono::steady_clock::now();
    return [start, origin, speed] {
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin);
        return start + kit::int64(elapsed.count()) * speed / 1000;
    };
}

}  // namespace lobby
