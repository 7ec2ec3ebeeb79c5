#pragma once
// The built-in skin's INFO text (skin.info in this folder), compiled into the program.
#include <string_view>

namespace skin {

std::string_view BuiltinSkinText();

}  // namespace skin
