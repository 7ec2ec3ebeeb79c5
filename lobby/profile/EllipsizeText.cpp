/*
 * Cuts a text by its UTF-16 length, leaving the cutting itself to the base library.
 */
#include "lobby/profile/EllipsizeText.h"

#include "base/util/TextUtil.h"
#include "kit/core/WString.h"

namespace lobby {

std::string EllipsizeText(const std::string& text, unsigned int maxLength, bool addDots) {
    if (kit::ToUtf16(text).size() < maxLength) return text;
    // Zero is handled apart because maxLength - 1 would wrap around as unsigned.
    const int keep = maxLength == 0 ? -1 : int(maxLength - 1);
    std::string cut = qvbase::EllipsizeText(text, [](const kit::WString& w) { return int(w.size()); }, keep, false);
    if (addDots) cut += "...";
    return cut;
}

}  // namespace lobby
