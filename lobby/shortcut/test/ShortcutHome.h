// A private home folder for shortcut tests: HOME points at it (with no XDG overrides), so the
// desktop is <home>/Desktop and the autostart folder <home>/.config/autostart; run.config-dir
// is <home>/config and the lobby program is the stand-in that records its arguments.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace lobby::test {

class ShortcutHome {
public:
    ShortcutHome()
        : home("shortcut-home"),
          homeVar("HOME", home.path.string()),
          configHome("XDG_CONFIG_HOME", nullptr),
          desktopDir(home.File("Desktop")),
          configDir(home.File("config")),
          standin(std::string(std::getenv("LOBBY_BINARY_DIR") ? std::getenv("LOBBY_BINARY_DIR") : ".") +
                  "/bin/lobby_standin") {
        std::filesystem::create_directories(desktopDir);
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, configDir);
        qvbase::Config::Instance().Set(qvbase::kRunApp.key, standin);
    }
    ~ShortcutHome() {
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, "");
        qvbase::Config::Instance().Set(qvbase::kRunApp.key, "");
    }

    std::string Desktop(const std::string& name) const { return desktopDir + "/" + name; }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A launcher file written by hand.
    static std::string Entry(const std::string& exec) { return "[Desktop Entry]\nType=Application\nName=x\nExec=" + exec + "\n"; }

    testsupport::TempDir home;
    testsupport::ScopedEnv homeVar, configHome;
    const std::string desktopDir, configDir, standin;
};

}  // namespace lobby::test
