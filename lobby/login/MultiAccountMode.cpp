#include "lobby/login/MultiAccountMode.h"

#include <filesystem>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/sysutil/SysUtil.h"
#include "sys/file/WholeFile.h"

namespace lobby {

namespace {


std::string Folder() {
    std::string common, appData, documents;
    if (!qvbase::GetSpecialFolders(common, appData, documents) || appData.empty()) return {};
    return appData + "/lobby";
}

// The file's settings; false when there is no folder.
bool Read(qvbase::Config& config) {
    std::string path = MultiAccountFilePath();
    if (path.empty()) return false;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) config.Load(path);
    return true;
}

}  // namespace

std::string MultiAccountFilePath() {
    std::string folder = Folder();
    return folder.empty() ? std::string() : folder + "/lobbyma.conf";
}

bool IsMultiAccountMode() {
    qvbase::Config config;
    return Read(config) && config.Read(qvbase::kMultiAccount);
}

bool HasMultiAccountChoice() {
    qvbase::Config config;
    return Read(config) && config.Has(qvbase::kMultiAccount.key);
}

void SaveMultiAccountMode(bool on) {
    qvbase::Config config;
    if (!Read(config)) return;
    sys::RealizeDirectory(Folder(), 0700);
    config.Write(qvbase::kMultiAccount, on);
    config.Write(qvbase::kRunConfigFile, MultiAccountFilePath());
    config.Flush();
}

}  // namespace lobby
