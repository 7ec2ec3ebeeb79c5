/*
 * Checks WriteAll on a pipe and on a bad descriptor, looking at the return value, errno and the
 * bytes that arrived.
 */
#include "net/io/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace {

// A pipe whose ends close with the test.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        // Non-blocking on both ends: Drain stops at an empty pipe and a full one fails the write,
        // where a blocking pipe would hang the test.
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
    std::string Drain() const {
        std::string out;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(read, buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
        return out;
    }
};

TEST(WriteAll, WritesEveryByteIncludingNul) {
    Pipe p;
    ASSERT_GE(p.write, 0);
    // The explicit length 9 keeps the NUL inside the text; without it the string would end after
    // "head".
    std::string text = std::string("head\0tail", 9) + std::string(3000, 'x');
    EXPECT_TRUE(net::WriteAll(p.write, text));
    EXPECT_EQ(p.Drain(), text);
    EXPECT_TRUE(net::WriteAll(p.write, ""));
    EXPECT_EQ(p.Drain(), "");
}

TEST(WriteAll, FailsOnABadDescriptor) {
    errno = 0;
    EXPECT_FALSE(net::WriteAll(-1, "x"));
    EXPECT_EQ(errno, EBADF);
}

TEST(WriteAll, GoesOnAfterAShortWriteAndReportsWhatStopsIt) {
    Pipe p;
    ASSERT_GE(p.write, 0);
    int capacity = ::fcntl(p.write, F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    // The first write fills the pipe and comes back short; the next one cannot go on.
    errno = 0;
    // With a capacity of 65536, the first write takes 65536 of the 65537 bytes and the second
    // fails with EAGAIN; the bytes already written stay in the pipe.
    EXPECT_FALSE(net::WriteAll(p.write, std::string(size_t(capacity) + 1, 'y')));
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(p.Drain(), std::string(size_t(capacity), 'y'));
}

}  // namespace
