#include "tavlin/service/MPClient.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "sys/log/Logging.h"
#include "base/sysutil/SysUtil.h"
#include "kit/core/App.h"
#include "kit/core/TimeCallback.h"
#include "kit/native/WindowMessage.h"
#include "sys/process/Spawn.h"
#include "sys/xwin/HiddenWindow.h"

namespace qvbase {

namespace {

constexpr int kReconnectMs = 10000;
constexpr int kRegisterTimeoutMs = 500;
// How long the client's end waits for an updater still at work: its thread ends with the process
// otherwise, in the middle of the network library's and the package's writes.
constexpr int kUpdaterEndWaitMs = 3000;
constexpr kit::WPARAM kReconnectTimerId = 2;
// After a package that came but was refused, the update host is not asked again for this long:
// each try costs a download and an extraction, and the next package is unlikely to differ soon.
constexpr std::chrono::hours kRefusedPackagePause{6};

std::atomic<MPClient*> instance{nullptr};

// A folder name from the settings: one plain name, else the default.
std::string FolderName(const std::string& setting) {
    if (setting.empty() || setting == "." || setting == ".." || setting.find('/') != std::string::npos)
        return std::string(qvbase::kServiceFolder.fallback);
    return setting;
}

}  // namespace

struct MPClient::UpdaterState {
    std::atomic<bool> running{false};  // set while an update runs
    std::mutex mutex;
    std::condition_variable idle;
    int runs = 0;  // updater threads that have not ended
    ServiceUpdateResult last = ServiceUpdateResult::NoProgram;
    std::chrono::steady_clock::time_point nextUpdate{};  // no updater starts before it

    bool UpdateDue() {
        std::lock_guard lock(mutex);
        return std::chrono::steady_clock::now() >= nextUpdate;
    }
};

MPClient::MPClient(const char* name) : updater(std::make_shared<UpdaterState>()) {
    if (name) std::strncpy(clientName, name, sizeof clientName - 1);
    instance = this;
}

MPClient::~MPClient() {
    if (window) WindowProc(window, kit::WM_DESTROY, 0, 0);
    kit::KillTimeCallback(&timerKey);
    endpoint.reset();
    hiddenWindow.reset();
    if (!WaitForUpdater(kUpdaterEndWaitMs)) LOG(LS_WARNING) << "the service updater is still at work";
    MPClient* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

MPClient* MPClient::Instance() { return instance.load(); }

bool MPClient::RegisterWindowClass() { return Instance() != nullptr; }

std::string MPClient::ServiceDataFolder(const std::string& folderName) {
    std::string root = kit::GetEnv("APPDATA");
    if (root.size() < 2 || root[0] != '/') {
        std::string common, documents;
        GetSpecialFolders(common, root, documents);
    }
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root + "/" + FolderName(folderName);
}

bool MPClient::Create() {
    hiddenWindow = sys::HiddenWindow::Create("TavLinClient", "TavLinClient");
    if (!hiddenWindow) return false;
    window = hiddenWindow->Handle();
    endpoint = kit::MessageEndpoint::Open(window, kServiceLink, SERVICE_CLIENT,
                                          [this](kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
        return WindowProc(window, message, wParam, lParam);
    });
    if (!endpoint) {
        hiddenWindow.reset();
        window = 0;
        return false;
    }
    LOG(LS_INFO) << (ChangeMessageFilter(kit::WM_COPYDATA, 1) ? "changefilter success " : "changefilter failed ");

    const Config& config = Config::Instance();
    dataFolder = ServiceDataFolder(config.Read(qvbase::kServiceFolder));
    std::string host = config.Read(qvbase::kUpdateHost);
    while (!host.empty() && host.back() == '/') host.pop_back();
    packageUrl = host + kServicePackagePath;
    LoadSignatureKey();

    Connect();
    kit::SetTimeCallback(-kReconnectMs, [this] { WindowProc(window, kit::WM_TIMER, kReconnectTimerId, 0); }, &timerKey);
    return true;
}

bool MPClient::ReadServerInfo(kit::Hwnd& w, std::uint32_t& processId) {
    return ReadServerInfoFile(dataFolder + "/" + kServerInfoFile, w, processId);
}

void MPClient::SendRegistration(kit::WPARAM code, kit::Hwnd target, int timeout_ms, bool* sent) {
    std::string record = BuildRegistrationRecord(kit::GetExeFilePath(), clientName, std::uint32_t(getpid()), window);
    bool ok = SendCopyData(target, code, record.data(), record.size(), timeout_ms);
    if (sent) *sent = ok;
}

void MPClient::Connect() {
    if (updater->running) return;
    kit::Hwnd w = 0;
    std::uint32_t pid = 0;
    ReadServerInfo(w, pid);
    bool alive = w != 0 && sys::WindowExists(w) && sys::IsProcessAlive(pid_t(pid));
    if (alive) {
        if (w == serviceWindow && pid == serviceProcess) return;
        bool sent = false;
        SendRegistration(kServiceRegister, w, kRegisterTimeoutMs, &sent);
        if (!sent) return;  // the next tick tries again
        serviceWindow = w;
        serviceProcess = pid;
        if (connected) {
            connected = false;
            OnServerLost();
        }
        connected = true;
        OnServerFound();
        return;
    }
    if (connected) {
        connected = false;
        OnServerLost();
    }
    if (updater->UpdateDue()) StartUpdater();
}

void MPClient::StartUpdater() {
    updater->running = true;
    ServiceUpdateJob job;
    job.dataFolder = dataFolder;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) job.currentFolder = cwd;
    job.packageUrl = packageUrl;
    job.pause = updaterPause ? updaterPause : DefaultUpdaterPause;
    {
        std::lock_guard lock(updater->mutex);
        ++updater->runs;
    }
    // The thread owns what it uses, so the client may go while it runs.
    std::thread([state = updater, job = std::move(job)] {
        ServiceUpdateResult result = RunServiceUpdate(job);
        std::lock_guard lock(state->mutex);
        state->last = result;
        if (result == ServiceUpdateResult::PackageRefused)
            state->nextUpdate = std::chrono::steady_clock::now() + kRefusedPackagePause;
        state->running = false;
        --state->runs;
        state->idle.notify_all();
    }).detach();
}

bool MPClient::WaitForUpdater(int timeout_ms) {
    std::unique_lock lock(updater->mutex);
    return updater->idle.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return updater->runs == 0; });
}

bool MPClient::IsUpdating() const { return updater->running.load(); }

ServiceUpdateResult MPClient::LastUpdateResult() const {
    std::lock_guard lock(updater->mutex);
    return updater->last;
}

kit::LRESULT MPClient::WindowProc(kit::Hwnd, kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    switch (message) {
        case kit::WM_DESTROY:
            if (serviceWindow) SendRegistration(kServiceUnregister, serviceWindow, kRegisterTimeoutMs, nullptr);
            break;
        case kit::WM_QUERYENDSESSION:
            updater->running = true;
            break;
        case kit::WM_COPYDATA:
            if (wParam == kServiceMessage && lParam) {
                const auto* cds = reinterpret_cast<const kit::COPYDATASTRUCT*>(lParam);
                ServiceRecord record;
                record.size = std::min<std::size_t>(cds->cbData, kServiceRecordBytes);
                if (cds->lpData && record.size) std::memcpy(record.bytes.data(), cds->lpData, record.size);
                OnMessage(record);
            }
            break;
        case kit::WM_TIMER:
            if (wParam == kReconnectTimerId) Connect();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace qvbase
