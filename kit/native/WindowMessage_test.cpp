#include "kit/native/WindowMessage.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/native/MessageWire.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace kit {
namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::uintptr_t dwData = 0;
    std::string text;
    bool hadData = false;
};

class WindowMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(runtime.empty());
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        FlushMessages(2000);
        std::error_code ec;
        std::filesystem::remove_all(tmp.path, ec);
        ASSERT_FALSE(ec) << ec.message();
    }

    // Runs the default main context until pred holds, for at most ten seconds.
    template <class Pred>
    bool PumpUntil(Pred pred) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            g_main_context_iteration(nullptr, FALSE);
            std::this_thread::yield();
        }
        return true;
    }

    std::unique_ptr<MessageEndpoint> OpenRecording(Hwnd hwnd, std::vector<Received>& log) {
        return MessageEndpoint::Open(hwnd, [&log](UINT m, WPARAM w, LPARAM l) -> LRESULT {
            Received r{m, w, l};
            if (m == WM_COPYDATA) {
                auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
                r.dwData = cds->dwData;
                r.hadData = cds->lpData != nullptr;
                if (cds->lpData) r.text.assign(static_cast<const char*>(cds->lpData), cds->cbData);
            }
            log.push_back(r);
            return 1;
        });
    }

    testsupport::TempDir tmp{"msgtest"};
    std::string runtime = tmp.path;
};

TEST_F(WindowMessageTest, PostsAndCopyDataArriveInTheOrderQueued) {
    std::vector<Received> log;
    auto ep = OpenRecording(0x1234, log);
    ASSERT_TRUE(ep);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(PostMessage(0x1234, 0x500 + i % 3, WPARAM(i), LPARAM(-i)));
        if (i % 10 == 0) {
            ASSERT_TRUE(SendCopyData(0x1234, 2, 0, "text" + std::to_string(i), 10000));
        }
    }
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 55; }));
    int post = 0;
    for (const Received& r : log) {
        if (r.message == WM_COPYDATA) {
            EXPECT_EQ(r.text, "text" + std::to_string(post - 1));
            EXPECT_EQ(r.wParam, 2u);
        } else {
            EXPECT_EQ(r.wParam, WPARAM(post));
            EXPECT_EQ(r.lParam, LPARAM(-post));
            ++post;
        }
    }
}

TEST_F(WindowMessageTest, CopyDataCarriesBytesAndFlagsAndIsAcknowledged) {
    std::vector<Received> log;
    auto ep = OpenRecording(77, log);
    ASSERT_TRUE(ep);
    std::atomic<int> acked{0};
    std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(SendCopyData(77, 7, 0x9C, binary, 10000, [&](bool ok) { acked += ok ? 1 : 100; }));
    ASSERT_TRUE(SendCopyData(77, 1, 0, "", 10000, [&](bool ok) { acked += ok ? 1 : 100; }));
    ASSERT_TRUE(PumpUntil([&] { return acked.load() == 2; }));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, binary);
    EXPECT_EQ(log[0].dwData, 0x9Cu);
    EXPECT_FALSE(log[1].hadData);  // an empty text comes with no buffer
}

TEST_F(WindowMessageTest, NoEndpointMeansNoDelivery) {
    EXPECT_FALSE(PostMessage(999, 0x500, 0, 0));
    EXPECT_FALSE(SendCopyData(999, 1, 0, "x", 100));
    EXPECT_FALSE(HasMessageEndpoint(999));
}

TEST_F(WindowMessageTest, UnacknowledgedCopyDataTimesOut) {
    // A peer that accepts but never answers.
    std::string path = wire::EndpointPath(MessageFolder(), 55);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    std::atomic<int> result{-1};
    ASSERT_TRUE(SendCopyData(55, 1, 0, "hello", 150, [&](bool ok) { result = ok; }));
    ASSERT_TRUE(PumpUntil([&] { return result.load() != -1; }));
    EXPECT_EQ(result.load(), 0);
    close(fd);
}

TEST_F(WindowMessageTest, MalformedRecordDropsOnlyThatConnection) {
    std::vector<Received> log;
    auto ep = OpenRecording(42, log);
    ASSERT_TRUE(ep);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, wire::EndpointPath(MessageFolder(), 42).c_str());
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::string junk(64, 'Z');
    ASSERT_EQ(write(fd, junk.data(), junk.size()), ssize_t(junk.size()));
    ASSERT_TRUE(PostMessage(42, 0x501, 1, 2));
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 1; }));
    char c;
    ASSERT_TRUE(PumpUntil([&] { return recv(fd, &c, 1, MSG_DONTWAIT) == 0; }));  // closed by the endpoint
    close(fd);
    EXPECT_EQ(log[0].message, 0x501u);
}

TEST_F(WindowMessageTest, HandlerMayCloseItsOwnEndpoint) {
    std::unique_ptr<MessageEndpoint> ep;
    int calls = 0;
    ep = MessageEndpoint::Open(9, [&](UINT, WPARAM, LPARAM) -> LRESULT {
        ++calls;
        ep.reset();
        return 0;
    });
    ASSERT_TRUE(ep);
    ASSERT_TRUE(PostMessage(9, 0x502, 0, 0));
    ASSERT_TRUE(PostMessage(9, 0x502, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return !ep; }));
    for (int i = 0; i < 20; ++i) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(HasMessageEndpoint(9));
}

TEST_F(WindowMessageTest, OneLiveEndpointPerHandle) {
    std::vector<Received> log;
    auto first = OpenRecording(5, log);
    ASSERT_TRUE(first);
    EXPECT_FALSE(OpenRecording(5, log));
    first.reset();
    EXPECT_TRUE(OpenRecording(5, log));
}

TEST_F(WindowMessageTest, FolderIsPrivateAndRefusesAnOpenRuntimeFolder) {
    struct stat st;
    std::string folder = MessageFolder();
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(folder, runtime + "/lobby-msg");
    chmod(runtime.c_str(), 0777);
    std::string fallback = MessageFolder();
    EXPECT_EQ(fallback, "/tmp/lobby-" + std::to_string(getuid()) + "/msg");
    chmod(runtime.c_str(), 0700);
}

TEST_F(WindowMessageTest, AnotherProcessOfTheSameUserIsHeard) {
    std::vector<Received> log;
    auto ep = OpenRecording(0xABCDEF, log);
    ASSERT_TRUE(ep);
    pid_t pid = fork();
    if (pid == 0) {
        bool ok = PostMessage(0xABCDEF, 0x50A, 3, 4) && SendCopyData(0xABCDEF, 3, 0, "title", 5000);
        FlushMessages(5000);
        _exit(ok ? 0 : 1);
    }
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 2; }));
    int status = testsupport::WaitChild(pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(log[0].message, 0x50Au);
    EXPECT_EQ(log[1].text, "title");
}

TEST(MessageWire, RecordsSplitAnywhereAreReassembled) {
    wire::Header h;
    h.kind = wire::Kind::CopyData;
    h.seq = 3;
    std::string all = wire::Encode(h, "payload") + wire::Encode(wire::Header{}, {});
    std::string buffer;
    std::vector<wire::Record> got;
    for (char c : all) {
        buffer.push_back(c);
        wire::Record r;
        while (wire::TakeRecord(buffer, r) == wire::ParseResult::Record) got.push_back(r);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].payload, "payload");
    EXPECT_EQ(got[0].header.seq, 3u);
    wire::Header bad;
    bad.kind = wire::Kind::Post;
    std::string withPayload = wire::Encode(bad, "x");  // posts carry no payload
    wire::Record r;
    EXPECT_EQ(wire::TakeRecord(withPayload, r), wire::ParseResult::Malformed);
}

}  // namespace
}  // namespace kit
