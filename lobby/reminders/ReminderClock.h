#pragma once
// The reminders' wall clock under test. The setting "test.clock-speed" (an integer, for tests
// only) makes the clock run that many times faster than the system's from the moment it is
// made, so a reminder set for a minute goes off within seconds in a whole-program test.
#include <functional>

#include "kit/core/Time.h"

namespace lobby {

// The fast clock the setting asks for; empty (the system's clock stays) when the setting is
// absent, no number, or below 2. Speeds above 3600 are taken as 3600.
std::function<kit::Time()> ReminderClockFromSettings();

}  // namespace lobby
