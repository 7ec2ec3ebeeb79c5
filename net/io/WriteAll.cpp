/*
 * Loops over write, advancing by the count each call accepts, until nothing is left; empty input
 * succeeds without a call.
 */
#include "net/io/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace net {

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace net
