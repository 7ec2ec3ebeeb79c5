#pragma once
// Whole-file reads and writes for tests.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// The file's bytes; empty when it cannot be read. Plain reads, so a /proc file of a process that
// ends meanwhile gives what was read (the stream library throws there).
inline std::string ReadText(const std::filesystem::path& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(fd);
    return out;
}

// Replaces the file's content with text, byte for byte.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Waits for one writer of a FIFO and returns what it wrote; empty after limitMs with no writer.
inline std::string ReadFifo(const std::string& path, int limitMs) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string out;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, limitMs) > 0) {
        char buf[512];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    close(fd);
    return out;
}

}  // namespace testsupport
