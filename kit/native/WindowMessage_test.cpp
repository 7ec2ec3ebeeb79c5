#include "kit/native/WindowMessage.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/native/MessageWire.h"
#include "kit/native/WarningRate.h"
#include "sys/log/Logging.h"
#include "tests/support/FileText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GLibPump.h"
#include "tests/support/TempDir.h"

namespace kit {
namespace {

constexpr std::array<LinkMessage, 16> Range(std::uint32_t first) {
    std::array<LinkMessage, 16> all{};
    for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = {first + i, "TEST_MESSAGE", 1, ""};
    return all;
}
constexpr auto kPosted = Range(0x500);
constexpr auto kTexts = Range(1);
constexpr LinkTable kTestLink{"test link", kPosted, kTexts};

constexpr LinkMessage kSidePosted[] = {{0x600, "MINE", 1, ""}, {0x601, "THEIRS", 2, ""}, {0x602, "BOTH", 3, ""}};
constexpr LinkMessage kSideTexts[] = {{1, "MY_TEXT", 1, ""}, {2, "THEIR_TEXT", 2, ""}};
constexpr LinkTable kSideLink{"side link", kSidePosted, kSideTexts};

// A client connection straight to an endpoint's socket; -1 when refused.
int RawConnect(Hwnd hwnd, int type = SOCK_STREAM) {
    int fd = socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, wire::EndpointPath(MessageFolder(), hwnd).c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WriteRaw(int fd, const std::string& bytes) {
    return write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

// True once the other end closed the connection (everything sent to us read and discarded).
bool ClosedByPeer(int fd) {
    char buf[4096];
    for (;;) {
        ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0) return true;
        if (n < 0) return errno != EAGAIN;
    }
}

// True once the other end closed the connection; reads nothing.
bool HungUp(int fd) {
    pollfd p{fd, POLLRDHUP, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLRDHUP)) != 0;
}

std::string CopyDataRecord(std::uint64_t code, std::uint64_t seq, const std::string& text) {
    wire::Header h;
    h.kind = wire::Kind::CopyData;
    h.message = WM_COPYDATA;
    h.wparam = code;
    h.seq = seq;
    return wire::Encode(h, text);
}

std::string PostRecord(std::uint32_t message, std::int64_t lparam = 0) {
    wire::Header h;
    h.kind = wire::Kind::Post;
    h.message = message;
    h.lparam = lparam;
    return wire::Encode(h, {});
}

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
        return testsupport::RunLoopUntil(pred);
    }

    std::unique_ptr<MessageEndpoint> OpenRecording(Hwnd hwnd, std::vector<Received>& log) {
        return MessageEndpoint::Open(hwnd, kTestLink, 1, [&log](UINT m, WPARAM w, LPARAM l) -> LRESULT {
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
    ASSERT_TRUE(SendCopyData(77, 7, 0x9C, binary, 10000, [&](bool ok, LRESULT) { acked += ok ? 1 : 100; }));
    ASSERT_TRUE(SendCopyData(77, 1, 0, "", 10000, [&](bool ok, LRESULT) { acked += ok ? 1 : 100; }));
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
    ASSERT_TRUE(SendCopyData(55, 1, 0, "hello", 150, [&](bool ok, LRESULT) { result = ok; }));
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
    ep = MessageEndpoint::Open(9, kTestLink, 1, [&](UINT, WPARAM, LPARAM) -> LRESULT {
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

// The other process's part: this program started again with only this test and the target in
// its environment. A fork of this threaded process would not do: the copy inherits the senders'
// locks and waits of threads it does not have, and can hang on them.
TEST(WindowMessageOtherProcess, SendsToTheTargetItIsGiven) {
    const char* target = std::getenv("LOBBY_TEST_SEND_TO");
    if (!target) GTEST_SKIP() << "started by WindowMessageTest.AnotherProcessOfTheSameUserIsHeard";
    const Hwnd hwnd = Hwnd(std::stoul(target, nullptr, 16));
    EXPECT_TRUE(PostMessage(hwnd, 0x50A, 3, 4) && SendCopyData(hwnd, 3, 0, "title", 5000));
    FlushMessages(5000);
}

TEST_F(WindowMessageTest, AnotherProcessOfTheSameUserIsHeard) {
    std::vector<Received> log;
    auto ep = OpenRecording(0xABCDEF, log);
    ASSERT_TRUE(ep);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back("LOBBY_TEST_SEND_TO=abcdef");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=WindowMessageOtherProcess.SendsToTheTargetItIsGiven";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 2; }));
    int status = testsupport::WaitChild(pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(log[0].message, 0x50Au);
    EXPECT_EQ(log[1].text, "title");
}

TEST_F(WindowMessageTest, OnlyWhatTheSideHandlesReachesTheHandler) {
    std::vector<Received> log;
    auto ep = MessageEndpoint::Open(31, kSideLink, 1, [&log](UINT m, WPARAM w, LPARAM l) -> LRESULT {
        Received r{m, w, l};
        if (m == WM_COPYDATA) {
            auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
            r.text.assign(static_cast<const char*>(cds->lpData), cds->cbData);
        }
        log.push_back(r);
        return 7;
    });
    ASSERT_TRUE(ep);
    std::atomic<long> mine{-1}, theirs{-1};
    for (UINT m : {0x601u, 0x603u, 0x600u, 0x602u}) ASSERT_TRUE(PostMessage(31, m, m, 0));
    ASSERT_TRUE(SendCopyData(31, 2, 0, "theirs", 5000, [&](bool ok, LRESULT r) { theirs = ok ? long(r) : -2; }));
    ASSERT_TRUE(SendCopyData(31, 0x100000001ull, 0, "too wide", 5000));
    ASSERT_TRUE(SendCopyData(31, 1, 0, "mine", 5000, [&](bool ok, LRESULT r) { mine = ok ? long(r) : -2; }));
    ASSERT_TRUE(PumpUntil([&] { return mine.load() != -1 && theirs.load() != -1; }));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].message, 0x600u);
    EXPECT_EQ(log[1].message, 0x602u);
    EXPECT_EQ(log[2].text, "mine");
    EXPECT_EQ(mine.load(), 7);
    EXPECT_EQ(theirs.load(), 0);  // dropped, yet answered so its sender does not wait

    // Records that could pass for copy data, or that only a sender may get, end their connection
    // before the handler sees them or anything after them.
    for (const std::string& bad : {PostRecord(WM_COPYDATA, 0x1234), [] {
             wire::Header ack;
             ack.kind = wire::Kind::Ack;
             return wire::Encode(ack, {});
         }()}) {
        int fd = RawConnect(31);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(WriteRaw(fd, bad + PostRecord(0x600)));
        ASSERT_TRUE(PumpUntil([&] { return ClosedByPeer(fd); }));
        close(fd);
    }
    for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(log.size(), 3u);
}

// A peer sending records this side drops cannot grow the log: a few lines, then one that counts.
TEST_F(WindowMessageTest, DroppedRecordsAreLoggedAtABoundedRate) {
    const std::string logPath = (tmp.path / "endpoint.log").string();
    ASSERT_TRUE(sys::OpenLogFile(logPath));
    {
        int handled = 0;
        auto ep = MessageEndpoint::Open(33, kSideLink, 1, [&handled](UINT, WPARAM, LPARAM) -> LRESULT { return ++handled; });
        ASSERT_TRUE(ep);
        int fd = RawConnect(33);
        ASSERT_GE(fd, 0);
        std::string flood;
        for (int i = 0; i < 1000; ++i) flood += PostRecord(i % 2 ? 0x601 : 0x7777);
        ASSERT_TRUE(WriteRaw(fd, flood + PostRecord(0x600)));
        ASSERT_TRUE(PumpUntil([&] { return handled == 1; }));
        close(fd);
    }
    sys::CloseLogFile();
    const std::string log = testsupport::ReadText(logPath);
    size_t lines = 0;
    for (size_t at = 0; (at = log.find("side link:", at)) != std::string::npos; ++at) ++lines;
    EXPECT_LE(lines, 6u) << log;
    EXPECT_NE(log.find("side link: 995 more warnings left out"), std::string::npos) << log;
}

TEST(WarningRate, AFewPerIntervalThenOneSummary) {
    using namespace std::chrono_literals;
    WarningRate rate("peer", 2, 10s);
    const WarningRate::Clock::time_point t0{};
    struct Step {
        std::chrono::seconds at;
        bool admitted;
        std::uint64_t leftOut;  // counted, not yet told
    } steps[] = {
        {0s, true, 0}, {1s, true, 0}, {2s, false, 1}, {9s, false, 2},
        {10s, true, 0},  // a new interval: the summary of two is written first
        {11s, true, 0}, {12s, false, 1}, {40s, true, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(rate.Admit(t0 + s.at), s.admitted) << s.at.count();
        EXPECT_EQ(rate.LeftOut(), s.leftOut) << s.at.count();
    }
}

TEST_F(WindowMessageTest, LimitsKeepAStuckPeerFromGrowingTheReceiver) {
    std::vector<Received> log;
    EndpointLimits limits;
    limits.maxConnections = 4;
    limits.partialRecordMs = 50;
    auto ep = MessageEndpoint::Open(32, kTestLink, 1, [&](UINT m, WPARAM, LPARAM) -> LRESULT {
        log.push_back({m, 0, 0});
        return 0;
    }, limits);
    ASSERT_TRUE(ep);

    // Connections beyond the bound push out the least recently active ones.
    std::vector<int> idle;
    for (int i = 0; i < 10; ++i) {
        int fd = RawConnect(32);
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
        for (int k = 0; k < 20; ++k) g_main_context_iteration(nullptr, FALSE);
    }
    ASSERT_TRUE(PumpUntil([&] {
        int closed = 0;
        for (int fd : idle) closed += ClosedByPeer(fd);
        return closed >= 6;
    }));
    for (int fd : idle) close(fd);

    // A record left unfinished goes with its connection.
    int partial = RawConnect(32);
    ASSERT_GE(partial, 0);
    ASSERT_TRUE(WriteRaw(partial, CopyDataRecord(1, 1, std::string(100, 'x')).substr(0, 60)));
    ASSERT_TRUE(PumpUntil([&] { return ClosedByPeer(partial); }));
    close(partial);

    // A live sender is still heard.
    ASSERT_TRUE(PostMessage(32, 0x505, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 1; }));
}

// A peer that writes many records before reading: every acknowledgement reaches it once it
// reads, though they are more than the socket holds at once; one that never reads is dropped.
TEST_F(WindowMessageTest, AcknowledgementsWaitForASlowReaderWithinABound) {
    constexpr int kRecords = 2000;
    int handled = 0;
    EndpointLimits limits;
    limits.maxUnreadAckBytes = 1u << 20;
    auto ep = MessageEndpoint::Open(33, kTestLink, 1, [&](UINT, WPARAM, LPARAM) -> LRESULT { return ++handled; }, limits);
    ASSERT_TRUE(ep);
    int fd = RawConnect(33);
    ASSERT_GE(fd, 0);
    std::atomic<int> acks{-1};
    std::thread peer([&] {
        std::string all;
        for (int i = 1; i <= kRecords; ++i) all += CopyDataRecord(1, std::uint64_t(i), "t");
        if (!WriteRaw(fd, all)) return;
        std::string got;
        int count = 0;
        pollfd p{fd, POLLIN, 0};
        while (count < kRecords && poll(&p, 1, 10000) == 1) {
            char buf[4096];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, size_t(n));
            wire::Record r;
            while (wire::TakeRecord(got, r) == wire::ParseResult::Record) count += r.header.kind == wire::Kind::Ack;
        }
        acks = count;
    });
    bool finished = PumpUntil([&] { return acks.load() != -1; });
    peer.join();
    close(fd);
    ASSERT_TRUE(finished);
    EXPECT_EQ(acks.load(), kRecords);

    ep.reset();
    limits.maxUnreadAckBytes = 4096;
    ep = MessageEndpoint::Open(33, kTestLink, 1, [&](UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, limits);
    int deaf = RawConnect(33);
    std::thread writer([deaf] {
        std::string all;
        for (int i = 1; i <= kRecords; ++i) all += CopyDataRecord(1, std::uint64_t(i), "t");
        send(deaf, all.data(), all.size(), MSG_NOSIGNAL);  // cut short once the receiver drops us
    });
    bool dropped = PumpUntil([&] { return HungUp(deaf); });
    writer.join();
    close(deaf);
    EXPECT_TRUE(dropped);
}

TEST_F(WindowMessageTest, ASendGivesUpOnAReceiverThatNeverAccepts) {
    std::string path = wire::EndpointPath(MessageFolder(), 56);
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    std::vector<int> queued;  // fill the backlog: a further connect would wait
    for (int i = 0; i < 64; ++i) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd);
            break;
        }
        queued.push_back(fd);
    }
    std::atomic<int> result{-1};
    ASSERT_TRUE(SendCopyData(56, 1, 0, "hello", 200, [&](bool ok, LRESULT) { result = ok; }));
    EXPECT_TRUE(PumpUntil([&] { return result.load() != -1; }));
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(SendCopyDataWait(56, 1, 0, "hello", 100));
    for (int fd : queued) close(fd);
    close(listener);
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
