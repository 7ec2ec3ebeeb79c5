#include "lobby/client/AppMain.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <utility>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/crash/CrashReport.h"
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "base/sysutil/SysUtil.h"
#include "base/util/CommandLine.h"
#include "kit/core/App.h"
#include "kit/core/Path.h"
#include "kit/core/Time.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/Host.h"
#include "kit/native/WindowMessage.h"
#include "lobby/client/Client.h"
#include "lobby/client/QuitOnSignals.h"
#include "lobby/jingle/JingleTimer.h"
#include "lobby/shortcut/RemoveOwnDesktopShortcuts.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "net/http/NetSettings.h"
#include "skin/builtin/SkinLoading.h"
#include "sys/file/WholeFile.h"
#include "sys/log/Logging.h"
#include "sys/process/HeapSettings.h"
#include "sys/process/ProcessGroups.h"
#include "sys/thread/Thread.h"

namespace lobby {

std::uint32_t appStartTick = 0;

namespace {

constexpr std::uint32_t kWmCopyData = 74;
// The lobby's threads (network, database, downloads) allocate little at once: two heaps hold
// them all, and memory freed by one thread serves the others.
constexpr int kHeapArenas = 2;
// Window-sized pictures (backgrounds, shapes, their stretched parts) are made and dropped on
// every layout: mapped, their pages go back when they are dropped.
constexpr std::size_t kMappedBlockBytes = 128 * 1024;

std::string CurrentDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The user-data folder: the application-data folder joined with "lobby".
std::string UserDataFolder() {
    std::string common, appData, documents;
    qvbase::GetSpecialFolders(common, appData, documents);
    return kit::AppendFileName(appData, "lobby");
}

void OpenLog(const std::string& dataDir) {
    sys::SetLogThreads(true);
    sys::SetLogTimestamps(true);
    if (!sys::RealizeDirectory(dataDir, 0700)) return;
    if (!sys::OpenLogFile(kit::AppendFileName(dataDir, kLogFileName))) return;  // runs without a log
    LOG(LS_INFO) << "Startup, log begin " << " : " << kit::AsString(kit::GetSysTime());
    LOG(LS_INFO) << "current directory " << CurrentDirectory();
}

void InstallCrashReports(const std::string& dataDir) {
    qvbase::InstallCrashHandler();
    qvbase::AnnotateCrashReport("ProductName", "澜星游戏大厅");
    qvbase::AnnotateCrashReport("Product", "lobby");
    qvbase::AnnotateCrashReport("Version", kClientVersion);
    qvbase::AnnotateCrashReport("Vendor", "澜星网");
    qvbase::SetEnvVar("VESK_CRASHREPORTER_DATA_DIRECTORY", dataDir);
    qvbase::SetEnvVar("VESK_CRASHREPORTER_RESTART_ARG_0", kit::GetExeFilePath());
    qvbase::SetEnvVar("VESK_CRASHREPORTER_RESTART_ARG_1", "--crash");
    qvbase::AnnotateCrashReport("StartTime", std::to_string(appStartTick));
}

void LoadSettings(const std::string& confPath) {
    qvbase::Config& config = qvbase::Config::Instance();
    if (kit::FileExists(confPath) && config.Load(confPath)) {
        LOG(LS_INFO) << "Load config file " << confPath << " OK.";
        return;
    }
    config.WriteDefault(qvbase::kNoTrayIcon);
    config.WriteDefault(qvbase::kNoCloseTip);
}

void StoreRunKeys(const std::string& userDir, const std::string& confPath) {
    qvbase::Config& config = qvbase::Config::Instance();
    config.Write(qvbase::kUserDataFolder, userDir);
    std::string exe = kit::GetExeFilePath();
    config.Write(qvbase::kRunApp, exe);
    config.Write(qvbase::kRunBin, kit::GetFileFolder(exe));
    config.Write(qvbase::kRunConfigDir, userDir);
    config.Write(qvbase::kRunConfigFile, confPath);
}

// Every request of the lobby, and of the page hosts it starts, through the proxy the settings
// name (the demo site, a company's proxy).
void ApplyProxySetting() {
    std::string proxy = qvbase::Config::Instance().Read(qvbase::kHttpProxy);
    if (proxy.empty()) return;
    net::SetProxy(proxy);
    setenv("TLBROWSER_PROXY", proxy.c_str(), 0);  // before any thread starts
}

void StoreSystemVersion() {
    struct utsname name;
    if (uname(&name) != 0) return;
    std::string text = SystemVersionText(name.release);
    if (!text.empty()) qvbase::Config::Instance().Write(qvbase::kRunSysVersion, text);
}

// The page hosts end when their windows go (each got its detach). One that has not ended
// within the grace (stopped, hung) is killed with its web processes, as are web processes a
// host left behind.
constexpr int kDetachFlushMs = 1000;
constexpr auto kHostGrace = std::chrono::milliseconds(2000);

void EndPageHosts() {
    kit::FlushMessages(kDetachFlushMs);
    if (int killed = sys::EndProcessGroups(kHostGrace))
        LOG(LS_WARNING) << "shutdown: " << killed << " page host(s) killed after the grace";
}

}  // namespace

bool IsVistaOrLater() { return true; }

std::string CacheFolderFromSettings() {
    qvbase::Config& config = qvbase::Config::Instance();
    std::string folder = config.Read(qvbase::kCacheFolder);
    if (!folder.empty()) return folder;
    folder = kit::AppendFileName(config.Read(qvbase::kUserDataFolder), "lobby_cache");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

int CacheSizeFromSettings() {
    return qvbase::Config::Instance().Read(qvbase::kCacheSize);
}

std::string SystemVersionText(const std::string& release) {
    auto digits = [&](std::size_t& i) {
        std::size_t from = i;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') ++i;
        return release.substr(from, i - from);
    };
    std::size_t i = 0;
    std::string major = digits(i);
    if (major.empty() || i >= release.size() || release[i] != '.') return {};
    ++i;
    std::string minor = digits(i);
    return minor.empty() ? std::string() : major + minor;
}

// The network thread, and libcurl with it, starts with the first request: none before the first window.
void StartNetwork(const SiteMap& sites) {
    qvbase::HttpKeeper::Init(CacheFolderFromSettings(), CacheSizeFromSettings(), true, sites.Referer());
}

int AppMain() {
    appStartTick = kit::GetTickCount();
    const bool logOff = qvbase::HasCommandLineSwitch("logoff");
    const std::string dataDir = UserDataFolder();
    if (!logOff) OpenLog(dataDir);
    sys::RealizeDirectory(dataDir, 0700);
    InstallCrashReports(dataDir);

    const std::string userDir = dataDir;
    const std::string confPath = kit::AppendFileName(userDir, kConfigFileName);
    LoadSettings(confPath);
    StoreRunKeys(userDir, confPath);

    if (qvbase::HasCommandLineSwitch("uninstall")) {
        RemoveOwnDesktopShortcuts();
        return 0;
    }

    ApplyProxySetting();
    kit::host::OpenDisplayWithoutGl();  // before any thread starts
    sys::ThreadManager::WrapCurrentThread();
    SiteMap sites = SiteMapFromSettings();
    StartNetwork(sites);
    statTool.baseUrl = qvbase::Config::Instance().Read(qvbase::kStatRoot);
    if (IsVistaOrLater()) qvbase::ChangeMessageFilter(kWmCopyData, 1);
    JingleTimer jingle;
    jingle.Install();
    StoreSystemVersion();

    skin::InitSkinSystem();  // the image lists before the client's first (hidden) window
    auto client = std::make_unique<Client>(std::move(sites));
    client->WhenQuit = [] { kit::Ctrl::EndLoop(); };
    {
        QuitOnSignals signals(*client);  // also while the start waits for an answer
        client->Start();
        kit::Ctrl::EventLoop();
    }

    qvbase::RemoveCrashHandler();
    LOG(LS_INFO) << "shutdown: crash handler removed";
    if (client->IsLoggedIn()) {
        statTool.SetEventText("logout", "1");
        statTool.StopOnlineTime();
        statTool.Send(false);
        LOG(LS_INFO) << "shutdown: logout reported";
    }
    if (qvbase::Config::Instance().Flush()) LOG(LS_INFO) << "shutdown: settings saved";
    else LOG(LS_WARNING) << "shutdown: the settings could not be saved";
    qvbase::CachedImageDownloader::Instance().Clear();
    LOG(LS_INFO) << "shutdown: image downloads cancelled";
    qvbase::HttpKeeper::Shutdown(kShutdownDrainMs);
    LOG(LS_INFO) << "shutdown: network stopped";
    client.reset();
    LOG(LS_INFO) << "shutdown: client destroyed";
    kit::KillTimeCallback(&jingle);
    LOG(LS_INFO) << "shutdown: tick removed";
    return 0;
}

int WinMain() {
    sys::LimitHeapArenas(kHeapArenas);  // before the first thread
    sys::MapBlocksFrom(kMappedBlockBytes);
    net::InitNetwork();  // before any thread starts
    int code = AppMain();
    for (kit::Ctrl* top : kit::Ctrl::GetTopCtrls()) top->Close();
    EndPageHosts();
    sys::FlushLogFile();
    return code;
}

}  // namespace lobby
