#include "tavlin/service/MPClient.h"

#include <glib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/TimeCallback.h"
#include "net/http/NetSettings.h"
#include "sitesim/fixture/SiteSim.h"
#include "sys/process/Spawn.h"
#include "tavlin/service/test/ServiceTestUtil.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"

namespace {

using namespace servicetest;

// Records the hooks in the order they ran.
class RecordingClient : public qvbase::MPClient {
public:
    RecordingClient() : MPClient("lobby") {}
    void OnMessage(const qvbase::ServiceRecord& record) override {
        messages.emplace_back(reinterpret_cast<const char*>(record.bytes.data()), record.size);
    }
    void OnServerLost() override { events.push_back("lost"); }
    void OnServerFound() override { events.push_back("found"); }
    void Tick() { WindowProc(GetHwnd(), kit::WM_TIMER, 2, 0); }
    std::vector<std::string> messages;
    std::vector<std::string> events;
};

// Runs the GLib loop until pred() holds or the limit passes.
bool RunLoopUntil(const std::function<bool()>& pred) { return testsupport::RunLoopUntil(pred, std::chrono::seconds(20)); }

class MPClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY();
        const char* bin = std::getenv("LOBBY_BINARY_DIR");
        ASSERT_TRUE(bin) << "run through ctest";
        standin = fs::path(bin) / "bin/service_standin";
        ASSERT_TRUE(fs::exists(standin));
        setenv("APPDATA", root.c_str(), 1);
        qvbase::Config::Instance().Set(qvbase::kServiceFolder.key, "svc");
        data = root / "svc";
        fs::create_directories(data);
    }
    void TearDown() override {
        for (pid_t pid : started) Stop(pid);
        // A service the updater started is ours too: it wrote its id in serverinfo.bin. The
        // updater's spawn reaps it; the test waits until it has ended.
        for (pid_t p : updaterStarted) {
            kill(p, SIGTERM);
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (sys::IsProcessAlive(p) && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_FALSE(sys::IsProcessAlive(p)) << "the service the updater started lives on";
        }
        unsetenv("APPDATA");
    }

    void InstallStandin() {
        fs::copy_file(standin, data / "TavLinService.exe", fs::copy_options::overwrite_existing);
        sys::SignFile((data / "TavLinService.exe").string(), kTestPrivateKey);
    }
    // Starts the stand-in from the data folder and waits for its serverinfo.bin.
    pid_t StartStandin() {
        std::string before = ReadText(data / "serverinfo.bin");
        sys::SpawnOptions options;
        options.reap = false;
        pid_t pid = 0;
        EXPECT_TRUE(sys::SpawnProcess({(data / "TavLinService.exe").string()}, options, &pid));
        started.push_back(pid);
        EXPECT_TRUE(WaitInFolder(data, [&] {
            std::string now = ReadText(data / "serverinfo.bin");
            return now.size() == 8 && now != before;
        }));
        return pid;
    }
    // Ends a stand-in this test started and reaps it.
    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid);
    }
    std::string Log() const { return ReadText(data / "standin.log"); }

    TempDir tmp{"mpclient"};
    fs::path standin, root = tmp.path, data;
    std::vector<pid_t> started, updaterStarted;
};

TEST_F(MPClientTest, RegistersOnceAndHearsTheService) {
    InstallStandin();
    StartStandin();
    RecordingClient client;
    ASSERT_TRUE(qvbase::MPClient::RegisterWindowClass());
    ASSERT_TRUE(client.Create());
    EXPECT_EQ(client.DataFolder(), data.string());
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.events, std::vector<std::string>{"found"});
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string expected = "register pid=" + std::to_string(getpid()) + " hwnd=" + std::to_string(client.GetHwnd()) +
                           " name=lobby path=" + exe;
    EXPECT_NE(Log().find(expected), std::string::npos) << Log();
    EXPECT_TRUE(RunLoopUntil([&] { return !client.messages.empty(); }));
    ASSERT_EQ(client.messages.size(), 1u);
    EXPECT_EQ(client.messages[0], "registered 1");

    client.Tick();
    client.Tick();
    EXPECT_EQ(CountLines(Log(), "register "), 1) << "the same service is registered once";
    EXPECT_EQ(client.events.size(), 1u);
}

TEST_F(MPClientTest, ServiceRestartedIsRegisteredAgainAndUnregisteredAtTheEnd) {
    InstallStandin();
    StartStandin();
    kit::dword now = 1000;
    kit::SetTimeCallbackClock([&now] { return now; });
    {
        RecordingClient client;
        ASSERT_TRUE(client.Create());
        StartStandin();  // a new service window takes over serverinfo.bin
        now += 9999;
        kit::ProcessTimeCallbacks();
        EXPECT_EQ(client.events, std::vector<std::string>{"found"}) << "not yet time to reconnect";
        now += 1;
        kit::ProcessTimeCallbacks();
        EXPECT_EQ(client.events, (std::vector<std::string>{"found", "lost", "found"}));
        EXPECT_EQ(CountLines(Log(), "register "), 2);
    }
    kit::SetTimeCallbackClock(nullptr);
    EXPECT_EQ(CountLines(Log(), "unregister "), 1) << Log();
}

TEST_F(MPClientTest, MissingServiceIsInstalledFromThePackageAndRegistered) {
    sitesim::SiteSim sim;
    ASSERT_TRUE(sim.Running()) << sim.Error();
    net::SetProxy(sim.ProxyUrl());
    qvbase::Config::Instance().Set(qvbase::kUpdateHost.key, "http://update.site.test/");
    fs::path staging = root / "staging";
    fs::create_directories(staging);
    fs::copy_file(standin, staging / "TavLinService.exe");
    sys::SignFile((staging / "TavLinService.exe").string(), kTestPrivateKey);
    ASSERT_TRUE(WriteZip(fs::path(sim.DataDir()) / "service/TavLinServicePackage.zip",
                         {{"TavLinService.exe", ReadText(staging / "TavLinService.exe")},
                          {"TavLinService.exe.sig", ReadText(staging / "TavLinService.exe.sig")}}));
    WriteText(data / "serverinfo.bin", std::string("\x01\x00\x00\x00", 4));  // too short: no service

    RecordingClient client;
    ASSERT_TRUE(client.Create());
    EXPECT_FALSE(client.IsConnected());
    ASSERT_TRUE(client.WaitForUpdater(60000));
    EXPECT_EQ(client.LastUpdateResult(), qvbase::ServiceUpdateResult::Started);
    EXPECT_EQ(sim.Hits("/product/program/TavLinServicePackage.zip"), 1);
    ASSERT_TRUE(WaitInFolder(data, [&] { return ReadText(data / "serverinfo.bin").size() == 8; }));
    kit::Hwnd w = 0;
    uint32_t pid = 0;
    ASSERT_TRUE(client.ReadServerInfo(w, pid));
    updaterStarted.push_back(pid_t(pid));

    client.Tick();
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.events, std::vector<std::string>{"found"});
    net::SetProxy("");
    qvbase::Config::Instance().Set(qvbase::kUpdateHost.key, "");
}

// With no package to be had, every tick tries again; a package that came and was refused is
// not asked for again on the next ticks.
TEST_F(MPClientTest, RefusedPackageIsNotFetchedAgainOnTheNextTicks) {
    constexpr char kPath[] = "/product/program/TavLinServicePackage.zip";
    sitesim::SiteSim sim;
    ASSERT_TRUE(sim.Running()) << sim.Error();
    net::SetProxy(sim.ProxyUrl());
    qvbase::Config::Instance().Set(qvbase::kUpdateHost.key, "http://update.site.test/");
    RecordingClient client;
    ASSERT_TRUE(client.Create());
    ASSERT_TRUE(client.WaitForUpdater(60000));
    EXPECT_EQ(client.LastUpdateResult(), qvbase::ServiceUpdateResult::NoProgram);
    client.Tick();
    ASSERT_TRUE(client.WaitForUpdater(60000));
    EXPECT_EQ(sim.Hits(kPath), 2) << "no package: the next tick tries again";

    ASSERT_TRUE(WriteZip(fs::path(sim.DataDir()) / "service/TavLinServicePackage.zip",
                         {{"TavLinService.exe", "#!/bin/sh\n"}, {"helper.so", "unsigned"}}));
    client.Tick();
    ASSERT_TRUE(client.WaitForUpdater(60000));
    EXPECT_EQ(client.LastUpdateResult(), qvbase::ServiceUpdateResult::PackageRefused);
    for (int tick = 0; tick < 3; ++tick) {
        client.Tick();
        EXPECT_FALSE(client.IsUpdating());
        ASSERT_TRUE(client.WaitForUpdater(60000));
    }
    EXPECT_EQ(sim.Hits(kPath), 3);
    EXPECT_FALSE(fs::exists(data / "TavLinService.exe"));
    EXPECT_FALSE(fs::exists(data / "helper.so"));
    net::SetProxy("");
    qvbase::Config::Instance().Set(qvbase::kUpdateHost.key, "");
}

TEST_F(MPClientTest, ServiceGoneStartsTheUpdaterAndSessionEndStopsIt) {
    InstallStandin();
    pid_t pid = StartStandin();
    RecordingClient client;
    client.SetUpdaterPause([](int) {});
    ASSERT_TRUE(client.Create());
    ASSERT_TRUE(client.IsConnected());

    Stop(pid);
    started.clear();
    client.WindowProc(client.GetHwnd(), kit::WM_QUERYENDSESSION, 0, 0);
    client.Tick();
    EXPECT_TRUE(client.IsConnected()) << "no reconnect while the session ends";
    EXPECT_TRUE(client.IsUpdating());
}

// An updater still waiting for another run's lock when the client goes is waited for: its thread
// does not run on into the process's end.
TEST_F(MPClientTest, TheClientsEndWaitsForItsUpdater) {
    WriteText(data / qvbase::kUpdateLocker, "");
    qvbase::Config::Instance().Set(qvbase::kUpdateHost.key, "http://127.0.0.1:1/");  // refused at once
    auto pauses = std::make_shared<std::atomic<int>>(0);
    auto lastPause = std::make_shared<std::atomic<bool>>(false);
    {
        RecordingClient client;
        client.SetUpdaterPause([pauses, lastPause](int pause) {
            ++*pauses;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (pause == 10) *lastPause = true;  // the run takes the lock over next
        });
        ASSERT_TRUE(client.Create());
        ASSERT_TRUE(client.IsUpdating());
        ASSERT_TRUE(RunLoopUntil([&] { return *pauses > 0; }));
    }
    EXPECT_TRUE(*lastPause) << "the updater was still at work after its client ended";
    qvbase::Config::Instance().Set(qvbase::kUpdateHost.key, "");
}

TEST_F(MPClientTest, LostServiceIsReportedAndRestarted) {
    InstallStandin();
    pid_t pid = StartStandin();
    RecordingClient client;
    ASSERT_TRUE(client.Create());
    Stop(pid);
    started.clear();
    std::string before = ReadText(data / "serverinfo.bin");
    client.Tick();
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.events, (std::vector<std::string>{"found", "lost"}));
    ASSERT_TRUE(client.WaitForUpdater(60000));
    EXPECT_EQ(client.LastUpdateResult(), qvbase::ServiceUpdateResult::Started);
    ASSERT_TRUE(WaitInFolder(data, [&] { return ReadText(data / "serverinfo.bin") != before; }));
    kit::Hwnd w = 0;
    uint32_t newPid = 0;
    client.ReadServerInfo(w, newPid);
    updaterStarted.push_back(pid_t(newPid));
    client.Tick();
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.events, (std::vector<std::string>{"found", "lost", "found"}));
}

}  // namespace

namespace {

TEST(MPClientWindowProc, ServiceRecordsAndSessionEnd) {
    RecordingClient client;
    EXPECT_EQ(qvbase::MPClient::Instance(), &client);
    std::string big(3000, 'r');
    kit::COPYDATASTRUCT cds{0, std::uint32_t(big.size()), big.data()};
    EXPECT_EQ(client.WindowProc(0, kit::WM_COPYDATA, qvbase::kServiceMessage, reinterpret_cast<kit::LPARAM>(&cds)), 0);
    kit::COPYDATASTRUCT other{0, 4, "abcd"};
    client.WindowProc(0, kit::WM_COPYDATA, 1127, reinterpret_cast<kit::LPARAM>(&other));
    ASSERT_EQ(client.messages.size(), 1u);
    EXPECT_EQ(client.messages[0], std::string(2056, 'r')) << "cut to the record's size";

    EXPECT_FALSE(client.IsUpdating());
    client.WindowProc(0, kit::WM_QUERYENDSESSION, 0, 0);
    EXPECT_TRUE(client.IsUpdating());
    client.Connect();
    EXPECT_TRUE(client.events.empty()) << "nothing starts while the session ends";
}

}  // namespace
