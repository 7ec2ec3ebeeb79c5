#pragma once
// Message digests as text.

#include <string>
#include <string_view>

namespace qvbase {

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace qvbase
