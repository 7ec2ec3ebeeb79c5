// Hostile bytes against both ends of a live link: records of the table, mutated, written
// straight to the lobby control's endpoint and to the running host's. Neither may crash,
// hang or stop answering.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstddef>
#include <cstring>
#include <random>
#include "kit/ctrl/TopWindow.h"
#include "kit/native/MessageWire.h"
#include "kit/native/WindowMessage.h"
#include "sys/process/Spawn.h"
#include "tests/browser_link/LinkHarness.h"
#include "tlbrowser/protocol/TlbProtocol.h"

namespace browser_link {
namespace {

using kit::wire::Header;
using kit::wire::Kind;

std::string Record(Kind kind, std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
                   const std::string& payload = {}) {
    Header h;
    h.kind = kind;
    h.message = message;
    h.wparam = wparam;
    h.lparam = lparam;
    h.seq = 1;
    return kit::wire::Encode(h, payload);
}

// Every record of the table in its right form, plus forms no sender makes.
std::vector<std::string> Seeds() {
    std::vector<std::string> out;
    for (const kit::LinkMessage& m : tlb::kLink.posted) out.push_back(Record(Kind::Post, m.id, 1, 2));
    for (const kit::LinkMessage& m : tlb::kLink.copyData)
        out.push_back(Record(Kind::CopyData, kit::WM_COPYDATA, m.id, 0, "http://www.site.test/x"));
    for (std::int64_t pointer : {std::int64_t(1), std::int64_t(0xdeadbeef), std::int64_t(-1)})
        out.push_back(Record(Kind::Post, kit::WM_COPYDATA, tlb::TLB_DATA_NAVIGATE, pointer));
    out.push_back(Record(Kind::Ack, 0, 0, 0));
    return out;
}

// Records that would end the peer or its window in the proper way are no test of hostility.
bool EndsThePeer(std::string bytes) {
    kit::wire::Record r;
    while (kit::wire::TakeRecord(bytes, r) == kit::wire::ParseResult::Record)
        if (r.header.kind == Kind::Post && (r.header.message == tlb::WM_TLB_DETACH || r.header.message == kit::WM_SYSCOMMAND))
            return true;
    return false;
}

std::vector<std::string> Mutants() {
    std::mt19937 rng(20240601);
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<std::string> out;
    for (const std::string& seed : Seeds()) {
        for (int i = 0; i < 24; ++i) {
            std::string m = seed;
            switch (i % 6) {
            case 0: m[pick(m.size())] = char(rng()); break;                       // one byte
            case 1: m.resize(pick(m.size())); break;                               // cut short
            case 2: {  // the length field
                std::uint32_t length = std::uint32_t(rng());
                std::memcpy(m.data() + offsetof(Header, length), &length, sizeof length);
                break;
            }
            case 3: m[4] = char(pick(6)); break;                                   // kind
            case 4: m += std::string(pick(200), char(rng())); break;               // trailing junk
            case 5: for (int k = 0; k < 8; ++k) m[pick(m.size())] ^= char(1 << pick(8)); break;
            }
            if (!EndsThePeer(m)) out.push_back(std::move(m));
        }
    }
    return out;
}

// The lobby control's endpoint is accepted by this thread's own loop: a blocking connect to its
// full backlog would wait for an accept that never comes. The socket does not block, and the
// loop runs until the endpoint has taken the connection.
void WriteTo(kit::Hwnd hwnd, const std::string& bytes) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, kit::wire::EndpointPath(kit::MessageFolder(), hwnd).c_str());
    bool connected = false;
    WaitFor([&] {
        connected = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        return connected || errno != EAGAIN;
    });
    if (connected) (void)!send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    close(fd);
}

TEST(BrowserLink, MutatedRecordsNeitherCrashNorSilenceEitherEnd) {
    SKIP_WITHOUT_DISPLAY();
    HostsEndWithTheTest hostsEnd;
    Environment& env = Environment::Get();
    ASSERT_TRUE(env.site.Running()) << env.site.Error();
    kit::TopWindow win;
    win.FrameLess().SetRect(0, 300, 300, 200);
    ctrls::BrowserCtrl b;
    std::string page = PageUrl("title=Mutants");
    bool complete = false;
    int pageSizes = 0;
    b.WhenDocumentUrl = [&](kit::String u) { complete = complete || u == page; };
    b.WhenPageSize = [&](int, int) { ++pageSizes; };
    const std::vector<pid_t> othersHosts = HostProcesses();
    b.Navigate(page);
    win << b.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return complete; }, kHostMs));
    auto hosts = HostProcessesSince(othersHosts);
    ASSERT_EQ(hosts.size(), 1u);
    kit::Hwnd lobbyWindow = b.GetHWND(), hostWindow = b.GetHostHwnd();

    std::vector<std::string> mutants = Mutants();
    ASSERT_GT(mutants.size(), 500u);
    for (size_t i = 0; i < mutants.size(); ++i) {
        WriteTo(lobbyWindow, mutants[i]);
        WriteTo(hostWindow, mutants[i]);
        if (i % 16 == 0) WaitFor([] { return false; }, 5);
    }
    // Both ends still answer: the host takes a query, the control hears its answer.
    b.QueryPageSize();
    EXPECT_TRUE(WaitFor([&] { return pageSizes > 0; }, kHostMs));
    EXPECT_TRUE(sys::IsProcessAlive(hosts[0]));
    EXPECT_EQ(b.GetHostHwnd(), hostWindow);
    win.Close();
    EXPECT_TRUE(WaitFor([&] { return !sys::IsProcessAlive(hosts[0]); }));
}

}  // namespace
}  // namespace browser_link
