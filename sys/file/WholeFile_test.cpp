/*
 * Checks whole reads, whole writes and folder creation against real pipes and temporary files. The
 * write tests send bytes through a pipe and compare what comes out, which also gives them a
 * destination of limited size. The file tests start from a filled string, so a result left over
 * from before the call would show.
 */
#include "sys/file/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

// A pipe whose ends close with the test.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        // Non-blocking ends make a full or empty pipe fail with EAGAIN; blocking ones would hang
        // the test.
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
    // Ends at the first read that gives no bytes, which with the write end still open is the
    // EAGAIN of an empty pipe.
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
    // The explicit count of 9 keeps the NUL and "tail"; without it the string would stop after
    // "head".
    std::string text = std::string("head\0tail", 9) + std::string(3000, 'x');
    EXPECT_TRUE(sys::WriteAll(p.write, text));
    EXPECT_EQ(p.Drain(), text);
    EXPECT_TRUE(sys::WriteAll(p.write, ""));
    EXPECT_EQ(p.Drain(), "");
}

TEST(WriteAll, FailsOnABadDescriptor) {
    errno = 0;
    EXPECT_FALSE(sys::WriteAll(-1, "x"));
    EXPECT_EQ(errno, EBADF);
}

TEST(WriteAll, GoesOnAfterAShortWriteAndReportsWhatStopsIt) {
    Pipe p;
    ASSERT_GE(p.write, 0);
    int capacity = ::fcntl(p.write, F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    // The first write fills the pipe and comes back short; the next one cannot go on.
    errno = 0;
    // One byte more than the pipe holds: the first write takes capacity bytes, and the retry for
    // the last byte meets a full pipe.
    EXPECT_FALSE(sys::WriteAll(p.write, std::string(size_t(capacity) + 1, 'y')));
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(p.Drain(), std::string(size_t(capacity), 'y'));
}

TEST(ReadWholeFile, ReadsEveryByteAndTellsAMissingFileFromAnEmptyOne) {
    testsupport::TempDir dir("sysfile");
    // The size is above the reader's 65536-byte buffer, so the result has to be joined from
    // several reads.
    std::string bytes = std::string("a\0b\xFF", 4) + std::string(200000, 'z');
    testsupport::WriteText(dir.File("data"), bytes);
    testsupport::WriteText(dir.File("empty"), "");
    std::string out = "stale";
    EXPECT_TRUE(sys::ReadWholeFile(dir.File("data"), out));
    EXPECT_EQ(out, bytes);
    EXPECT_TRUE(sys::ReadWholeFile(dir.File("empty"), out));
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_FALSE(sys::ReadWholeFile(dir.File("missing"), out));
    EXPECT_EQ(out, "");

    std::filesystem::create_symlink(dir.File("data"), dir.File("link"));
    EXPECT_TRUE(sys::ReadWholeFile(dir.File("link"), out));
    EXPECT_FALSE(sys::ReadWholeFile(dir.File("link"), out, false));
}

TEST(RealizeDirectory, MakesEveryMissingParent) {
    testsupport::TempDir dir("sysfile");
    std::string nested = dir.File("one/two/three/");
    EXPECT_TRUE(sys::RealizeDirectory(nested, 0700));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(sys::RealizeDirectory(nested));
    testsupport::WriteText(dir.File("file"), "x");
    // The recursion reaches "file", where mkdir reports EEXIST but the entry is no folder, so
    // nothing is made below it.
    EXPECT_FALSE(sys::RealizeDirectory(dir.File("file/below")));
    EXPECT_FALSE(sys::RealizeDirectory(""));
}

}  // namespace
