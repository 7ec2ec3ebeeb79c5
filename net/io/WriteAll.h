#pragma once
// Whole writes to a file descriptor, for the files net and its users save.

#include <string_view>

namespace net {

// Writes every byte of bytes to fd, retrying short and interrupted writes. False when a write
// fails or writes nothing; errno then tells why.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace net
