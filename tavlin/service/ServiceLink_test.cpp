#include "tavlin/service/ServiceLink.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <cstring>

#include "kit/native/MessageWire.h"
#include "kit/native/WindowMessage.h"
#include "tavlin/service/test/ServiceTestUtil.h"
#include "tests/support/ScopedEnv.h"

namespace {

using namespace servicetest;

TEST(ServiceLink, RegistrationRecordLayout) {
    std::string record = qvbase::BuildRegistrationRecord("/opt/游戏/lobby", "lobby", 0x01020304u, 0x0a0b0c0du);
    ASSERT_EQ(record.size(), 628u);
    std::u16string path = u"/opt/游戏/lobby";
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(uint8_t(record[2 * i]), path[i] & 0xff);
        EXPECT_EQ(uint8_t(record[2 * i + 1]), path[i] >> 8);
    }
    EXPECT_EQ(record.substr(2 * path.size(), 520 - 2 * path.size()), std::string(520 - 2 * path.size(), '\0'));
    EXPECT_EQ(record.substr(520, 6), std::string("lobby\0", 6));
    EXPECT_EQ(record.substr(526, 94), std::string(94, '\0'));
    EXPECT_EQ(record.substr(620, 8), std::string("\x04\x03\x02\x01\x0d\x0c\x0b\x0a", 8));

    std::string longRecord = qvbase::BuildRegistrationRecord(std::string(400, 'p'), std::string(150, 'n'), 1, 2);
    ASSERT_EQ(longRecord.size(), 628u);
    EXPECT_EQ(longRecord.substr(518, 2), std::string("\0\0", 2)) << "the path ends with a NUL at 259 units";
    EXPECT_EQ(longRecord[517], '\0');
    EXPECT_EQ(longRecord[516], 'p');
    EXPECT_EQ(longRecord[619], '\0') << "the name ends with a NUL at 99 bytes";
    EXPECT_EQ(longRecord[618], 'n');
}

TEST(ServiceLink, ServerInfoFile) {
    TempDir tmp("serverinfo");
    const fs::path& dir = tmp.path;
    struct Case {
        std::string bytes;
        kit::Hwnd window;
        uint32_t pid;
    } cases[] = {
        {std::string("\x01\x00\x00\x02\x05\x00\x00\x00", 8), 0x02000001u, 5},
        {std::string("\x01\x00\x00\x02", 4), 0x02000001u, 0},
        {std::string("\x01\x00", 2), 0, 0},
        {std::string("\x07\x00\x00\x00\x09\x00\x00\x00trailing", 16), 7, 9},
    };
    for (const auto& c : cases) {
        WriteText(dir / "serverinfo.bin", c.bytes);
        kit::Hwnd window = 99;
        uint32_t pid = 99;
        EXPECT_TRUE(qvbase::ReadServerInfoFile((dir / "serverinfo.bin").string(), window, pid));
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(pid, c.pid);
    }
    kit::Hwnd window = 99;
    uint32_t pid = 99;
    EXPECT_FALSE(qvbase::ReadServerInfoFile((dir / "none.bin").string(), window, pid));
    EXPECT_EQ(window, 0u);
    EXPECT_EQ(pid, 0u);
}

TEST(ServiceLink, SendToAWindowWithoutEndpointFails) {
    EXPECT_FALSE(qvbase::SendCopyData(0x7ffffff1u, qvbase::kServiceRegister, "x", 1, 500));
}

// The GUI thread waits no longer than the send's time-out, even behind an earlier record
// that waits for a receiver that never answers.
TEST(ServiceLink, ASendHoldsTheCallerNoLongerThanItsTimeOut) {
    TempDir runtime("svc-msg");
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path.string());
    constexpr kit::Hwnd kTarget = 0x7ffffff2u;
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);  // accepts nothing, answers nothing
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, kit::wire::EndpointPath(kit::MessageFolder(), kTarget).c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    std::atomic<bool> earlierDone{false};
    ASSERT_TRUE(kit::SendCopyData(kTarget, qvbase::kServiceRegister, 0, "first", 1000,
                                  [&](bool, kit::LRESULT) { earlierDone = true; }));
    EXPECT_FALSE(qvbase::SendCopyData(kTarget, qvbase::kServiceRegister, "x", 1, 500));
    EXPECT_FALSE(earlierDone.load()) << "the send held its caller past its own time-out";
    kit::FlushMessages(3000);
    close(listener);
}

}  // namespace
