#pragma once
// Whole reads and writes: every byte of a buffer to a descriptor, every byte of a file, and the
// folders a file needs.

#include <string>
#include <string_view>

namespace sys {

// Writes every byte of bytes to fd, retrying short and interrupted writes. False when a write
// fails or writes nothing; errno then tells why.
bool WriteAll(int fd, std::string_view bytes);

// Reads the whole file into out. False, out empty, when it cannot be opened or a read fails.
// With followLinks false, a symbolic link at path is not opened.
bool ReadWholeFile(const std::string& path, std::string& out, bool followLinks = true);

// Creates the folder and any missing parents; true when it exists afterwards. New folders get
// mode (less the umask).
bool RealizeDirectory(std::string_view path, int mode = 0755);

}  // namespace sys
