/*
 * Splits text into UTF-16 units, so both halves of a surrogate pair pass the control-character
 * filter.
 */
#include "kit/host/TextKeys.h"

#include "kit/core/WString.h"

namespace kit::host {

std::vector<std::uint32_t> TextToCharCodes(std::string_view utf8) {
    std::vector<std::uint32_t> codes;
    for (char16_t unit : ToUtf16(utf8))
        if (unit >= 32 && unit != 127) codes.push_back(unit);
    return codes;
}

}  // namespace kit::host
