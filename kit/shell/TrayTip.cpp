#include "kit/shell/TrayTip.h"

#include <algorithm>

namespace kit {

WString TrayTipText(const String& tip) {
    WString text = ToUtf16(tip);
    if (text.size() <= size_t(kTrayTipUnits)) return text;
    size_t cut = kTrayTipUnits;
    char16_t last = text[cut - 1];
    if (last >= 0xD800 && last <= 0xDBFF) --cut;  // a high surrogate whose partner would be lost
    return WString(text.substr(0, cut));
}

int ClampTrayTimeout(int timeout) { return timeout > 0 ? std::clamp(timeout, 10, 30) : timeout; }

}  // namespace kit
