// Test-only access to a client's private state: the windows it holds, the session's flags and
// the services it owns, for tests that arrange or inspect what no public operation shows.
#pragma once

#include "lobby/client/Client.h"

namespace lobby::test {

class ClientPeer {
public:
    explicit ClientPeer(Client& client) : client(client) {}

    auto& accounts() { return client.accounts; }
    auto& webLogin() { return client.webLogin; }
    auto& serviceLink() { return client.serviceLink; }
    auto& store() { return client.store; }
    auto& reminders() { return client.reminders; }
    auto& menuListDownloader() { return client.menuListDownloader; }
    auto& gameListDownloader() { return client.gameListDownloader; }
    auto& loginWindow() { return client.loginWindow; }
    auto& mainWindow() { return client.mainWindow; }
    auto& configWindow() { return client.configWindow; }
    auto& authCodeWindow() { return client.authCodeWindow; }
    auto& updatePromptWindow() { return client.updatePromptWindow; }
    auto& registrationWindow() { return client.registrationWindow; }
    auto& outOfDateWindow() { return client.outOfDateWindow; }
    auto& instanceWindow() { return client.instanceWindow; }
    auto& tipWindow() { return client.tipWindow; }
    auto& aboutWindow() { return client.aboutWindow; }
    auto& closer() { return client.closer; }
    auto& hiddenByBossKey() { return client.hiddenByBossKey; }
    auto& siteProbe() { return client.siteProbe; }
    auto& accountNameMutex() { return client.accountNameMutex; }
    auto& accountIdMutex() { return client.accountIdMutex; }
    auto& backgroundAutoLogin() { return client.backgroundAutoLogin; }
    auto& expiredTimers() { return client.expiredTimers; }
    auto& reloginActive() { return client.reloginActive; }
    auto& headImage() { return client.headImage; }
    auto& pendingUrl() { return client.pendingUrl; }
    auto& reloginCount() { return client.reloginCount; }
    auto& ignoreLoginDone() { return client.ignoreLoginDone; }
    auto& friendRequestInterval() { return client.friendRequestInterval; }
    auto& webLogoutPrompt() { return client.webLogoutPrompt; }
    auto& mainActions() { return client.mainActions; }
    auto& quitting() { return client.quitting; }
    auto& afterMenu() { return client.afterMenu; }
    auto& ads() { return client.ads; }

private:
    Client& client;
};

}  // namespace lobby::test
