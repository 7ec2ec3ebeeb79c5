#pragma once
// Every setting the program reads or writes, declared once: its key, type and default. Code
// names these declarations, never the key text; kAllSettings lists them for the start-up
// defaults and for the test that checks the keys used in the sources.

#include <array>
#include <string>
#include <string_view>

#include "base/config/Setting.h"

namespace qvbase {

// Run-time keys, stored by start-up (never saved, never announced).
inline constexpr Setting<std::string> kRunApp{"run.app"};                // the running program's path
inline constexpr Setting<std::string> kRunBin{"run.bin"};                // the program's folder
inline constexpr Setting<std::string> kRunConfigDir{"run.config-dir"};   // the user-data folder
inline constexpr Setting<std::string> kRunConfigFile{"run.config-file"}; // the settings file Flush writes
inline constexpr Setting<std::string> kRunSysVersion{"run.sys-version"}; // the system's version digits

// The database password of the stores; see StorePassword.h. The default keys the stores
// written earlier.
inline constexpr Setting<std::string> kStorePasswordKey{"main.db-password", "Kq7w!mP2v"};

// Sound, reminders and the boss key; start-up writes these defaults when absent.
inline constexpr Setting<bool> kSoundOff{"main.soundoff", false, Seed::kWhenUnreadable};
inline constexpr Setting<bool> kTimeRemindOn{"main.timeremindon", true, Seed::kWhenUnreadable};
inline constexpr Setting<int> kBossKey{"main.boss-key", 589911, Seed::kWhenUnreadable};
inline constexpr Setting<bool> kBossKeyEnabled{"main.boss-key-enabled", true, Seed::kWhenUnreadable};
inline constexpr Setting<bool> kBossKeyOption{"main.enabled_bosskey", true, Seed::kWhenUnreadable};

// The main window, its tray icon and its close tip.
inline constexpr Setting<int> kExitMode{"main.exit_mode", 0};             // 0 to the tray, 1 quit
inline constexpr Setting<bool> kNoCloseTip{"main.notip_closewnd", false};
inline constexpr Setting<bool> kNoTrayIcon{"main.no-trayicon", false};
inline constexpr Setting<int> kPopX{"main.pop-x"};                        // the tab window's place
inline constexpr Setting<int> kPopY{"main.pop-y"};
inline constexpr Setting<int> kPopCx{"main.pop-cx"};
inline constexpr Setting<int> kPopCy{"main.pop-cy"};

// Folders, network and services.
inline constexpr Setting<std::string> kUserDataFolder{"main.userdata-folder"};
inline constexpr Setting<std::string> kCacheFolder{"main.cache-folder"};
inline constexpr Setting<int> kCacheSize{"main.cache-size", 10 * 1024 * 1024};
inline constexpr Setting<std::string> kStatRoot{"main.stat-root", "http://stat.site.test/"};
inline constexpr Setting<std::string> kHttpProxy{"main.http-proxy"};
inline constexpr Setting<std::string> kServiceFolder{"main.service-folder", "TavLinService"};
inline constexpr Setting<std::string> kUpdateHost{"main.update-host", "http://update.site.test"};
inline constexpr Setting<std::string> kServiceSigningKey{"main.service-signing-key"};
inline constexpr Setting<std::string> kCrashReportHost{"main.crash-report-host", "http://stat.site.test"};
inline constexpr Setting<std::string> kMainHost{"main.main-host", "http://www.site.test/"};
inline constexpr Setting<std::string> kVerifyImageHost{"main.verify-image-host", "http://captcha.site.test/"};
inline constexpr Setting<std::string> kFlashDownloadUrl{"main.flash-download-url", "http://www.site.test/flashplayer/"};
// The game repair window's two choices, kept inverted: "1" leaves the repair unticked.
inline constexpr Setting<bool> kFixGameCookie{"main.fixgame.cookie", false};  // clear the game cache
inline constexpr Setting<bool> kFixGameFlash{"main.fixgame.flash", false};    // repair the plug-in
inline constexpr Setting<bool> kMultiAccount{"main.multiaccount", false};  // in "lobbyma.conf"
inline constexpr Setting<std::string> kUpdateRenotify{"update.renotify1"};  // "off": update work done

// The site's addresses ("site.<name>"); their defaults live with lobby::SiteMap.
inline constexpr Setting<std::string> kSiteDomain{"site.domain"};
inline constexpr Setting<std::string> kSiteDomains{"site.domains"};
inline constexpr Setting<std::string> kSitePayPrefixes{"site.pay-prefixes"};
inline constexpr Setting<std::string> kSiteGameHost{"site.game-host"};
inline constexpr Setting<std::string> kSiteGadgetRoot{"site.gadget-root"};
inline constexpr Setting<std::string> kSiteHelpRoot{"site.help-root"};
inline constexpr Setting<std::string> kSiteHomePage{"site.home-page"};
inline constexpr Setting<std::string> kSiteGameListPage{"site.game-list-page"};
inline constexpr Setting<std::string> kSiteRegistrationHost{"site.registration-host"};
inline constexpr Setting<std::string> kSitePasswordPage{"site.password-page"};
inline constexpr Setting<std::string> kSiteSecurityPage{"site.security-page"};
inline constexpr Setting<std::string> kSiteRoot{"site.root"};
inline constexpr Setting<std::string> kSiteWww{"site.www"};
inline constexpr Setting<std::string> kSiteApp{"site.app"};
inline constexpr Setting<std::string> kSiteApps{"site.apps"};
inline constexpr Setting<std::string> kSitePassportRoot{"site.passport-root"};
inline constexpr Setting<std::string> kSiteXefererCheck{"site.xeferer-check", "5f2c8e41a07b93d6e18c4fa2b7d05e39"};

// Tests only: how much faster than real time the reminders' clock runs (2 or more).
inline constexpr Setting<int> kTestClockSpeed{"test.clock-speed"};
// Tests only: the wait in ms after a login before the advertisements' first scan, in place of
// the 180 s.
inline constexpr Setting<int> kTestAdsDelayMs{"test.ads-delay-ms"};

// One declaration as a row of the table below, whatever its type.
struct SettingInfo {
    enum class Kind { kBool, kInt, kText };
    const char* key;
    Kind kind;
    std::string_view fallbackText;  // kText
    int fallbackNumber;             // kBool (0 or 1) and kInt
    Seed seed;

    constexpr SettingInfo(const Setting<bool>& s)
        : key(s.key), kind(Kind::kBool), fallbackText(), fallbackNumber(s.fallback ? 1 : 0), seed(s.seed) {}
    constexpr SettingInfo(const Setting<int>& s)
        : key(s.key), kind(Kind::kInt), fallbackText(), fallbackNumber(s.fallback), seed(s.seed) {}
    constexpr SettingInfo(const Setting<std::string>& s)
        : key(s.key), kind(Kind::kText), fallbackText(s.fallback), fallbackNumber(0), seed(s.seed) {}
};

inline constexpr std::array kAllSettings = {
    SettingInfo(kRunApp), SettingInfo(kRunBin), SettingInfo(kRunConfigDir), SettingInfo(kRunConfigFile),
    SettingInfo(kRunSysVersion), SettingInfo(kStorePasswordKey), SettingInfo(kSoundOff),
    SettingInfo(kTimeRemindOn), SettingInfo(kBossKey), SettingInfo(kBossKeyEnabled), SettingInfo(kBossKeyOption),
    SettingInfo(kExitMode), SettingInfo(kNoCloseTip), SettingInfo(kNoTrayIcon), SettingInfo(kPopX),
    SettingInfo(kPopY), SettingInfo(kPopCx), SettingInfo(kPopCy), SettingInfo(kUserDataFolder),
    SettingInfo(kCacheFolder), SettingInfo(kCacheSize), SettingInfo(kStatRoot), SettingInfo(kHttpProxy),
    SettingInfo(kServiceFolder), SettingInfo(kUpdateHost), SettingInfo(kServiceSigningKey),
    SettingInfo(kCrashReportHost), SettingInfo(kMainHost), SettingInfo(kVerifyImageHost),
    SettingInfo(kFlashDownloadUrl), SettingInfo(kFixGameCookie), SettingInfo(kFixGameFlash), SettingInfo(kMultiAccount), SettingInfo(kUpdateRenotify),
    SettingInfo(kSiteDomain), SettingInfo(kSiteDomains), SettingInfo(kSitePayPrefixes), SettingInfo(kSiteGameHost),
    SettingInfo(kSiteGadgetRoot), SettingInfo(kSiteHomePage), SettingInfo(kSiteGameListPage),
    SettingInfo(kSiteRegistrationHost), SettingInfo(kSitePasswordPage), SettingInfo(kSiteSecurityPage),
    SettingInfo(kSiteRoot), SettingInfo(kSiteWww), SettingInfo(kSiteApp), SettingInfo(kSiteApps),
    SettingInfo(kSitePassportRoot), SettingInfo(kSiteXefererCheck), SettingInfo(kTestClockSpeed),
    SettingInfo(kTestAdsDelayMs),
};

}  // namespace qvbase
