#pragma once
// The lobby's side of the link to the background service program: a hidden window through
// which the lobby registers with the service, a reconnect timer every 10 seconds, and the
// service updater on a thread of its own when no live service is found. After a package that
// came and was refused, no updater starts for hours.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "tavlin/service/ServiceLink.h"
#include "tavlin/service/ServiceUpdater.h"

namespace kit {
class MessageEndpoint;
}

namespace sys {
class HiddenWindow;
}

namespace qvbase {

// A record the service sent with code 1128; longer data is cut to the record's size.
struct ServiceRecord {
    std::array<std::uint8_t, kServiceRecordBytes> bytes{};
    std::size_t size = 0;
};

class MPClient {
public:
    // name: the client's name in the registration ("lobby"), cut to 99 bytes.
    explicit MPClient(const char* clientName);
    virtual ~MPClient();
    MPClient(const MPClient&) = delete;
    MPClient& operator=(const MPClient&) = delete;

    virtual kit::LRESULT WindowProc(kit::Hwnd hwnd, kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam);
    virtual void OnMessage(const ServiceRecord& record) {}
    virtual void OnServerLost() {}
    virtual void OnServerFound() {}

    // The process-wide client (the last one constructed and not yet destroyed).
    static MPClient* Instance();
    // Windows need no class here; false when no client exists yet.
    static bool RegisterWindowClass();

    // Creates the hidden window "TavLinClient", reads the settings, connects once and starts
    // the 10-second reconnect timer. False when the window cannot be created.
    bool Create();
    // One reconnect attempt (GUI thread).
    void Connect();
    // serverinfo.bin of the data folder; true when the file could be opened.
    bool ReadServerInfo(kit::Hwnd& window, std::uint32_t& processId);

    kit::Hwnd GetHwnd() const { return window; }
    const std::string& DataFolder() const { return dataFolder; }
    bool IsConnected() const { return connected; }
    bool IsUpdating() const;
    // Waits until no updater of this client runs; false after timeout_ms.
    bool WaitForUpdater(int timeout_ms);
    // The result of the last updater run that ended.
    ServiceUpdateResult LastUpdateResult() const;

    // Replaces the updater's pause while another party's UpdateLocker exists (tests).
    void SetUpdaterPause(std::function<void(int)> pause) { updaterPause = std::move(pause); }

    // The data folder: $APPDATA/<name> when APPDATA is set, else the user's data folder/<name>.
    static std::string ServiceDataFolder(const std::string& folderName);

private:
    struct UpdaterState;
    void StartUpdater();
    void SendRegistration(kit::WPARAM code, kit::Hwnd target, int timeout_ms, bool* sent);

    kit::Hwnd window = 0;
    kit::Hwnd serviceWindow = 0;
    std::uint32_t serviceProcess = 0;
    std::string dataFolder;
    char clientName[kClientNameBytes] = {};
    std::shared_ptr<UpdaterState> updater;  // shared with a running updater thread
    bool connected = false;

    std::string packageUrl;
    std::function<void(int)> updaterPause;
    std::unique_ptr<sys::HiddenWindow> hiddenWindow;
    std::unique_ptr<kit::MessageEndpoint> endpoint;
    int timerKey = 0;  // the address keys the reconnect timer
};

}  // namespace qvbase
