#pragma once
// What the tray icon hands to the desktop's tray: the tip text and the notification time-out.
#include "kit/core/String.h"
#include "kit/core/WString.h"

namespace kit {

inline constexpr int kTrayTipUnits = 60;

// The tip as the tray receives it: the UTF-16 form of the text cut to its first 60 units,
// shorter by one where the 60th unit would split a surrogate pair.
WString TrayTipText(const String& tip);

// A positive time-out clamped to 10..30 seconds; zero and negative values stay as they are.
int ClampTrayTimeout(int timeout);

}  // namespace kit
