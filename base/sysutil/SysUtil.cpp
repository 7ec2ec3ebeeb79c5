#include "base/sysutil/SysUtil.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/util/TextUtil.h"
#include "kit/core/App.h"
#include "kit/core/Path.h"
#include "sys/desktop/Autostart.h"
#include "sys/desktop/DesktopFolders.h"
#include "sys/netif/HardwareAddresses.h"
#include "sys/process/Spawn.h"
#include "sys/signature/FileSignature.h"
#include "sys/zip/Unzip.h"

namespace qvbase {

namespace {

constexpr size_t kMaxCommandLineUnits = 260;

std::string EntryName(const std::wstring& valueName) { return WStringToUtf8(valueName); }

bool SystemFolderWritable() { return access(sys::SystemAutostartFolder().c_str(), W_OK) == 0; }

size_t Utf16Units(const std::wstring& text) {
    size_t units = 0;
    for (wchar_t c : text) units += static_cast<std::uint32_t>(c) > 0xFFFF ? 2 : 1;
    return units;
}

std::mutex keyMutex;
std::string& KeyStore() {
    static std::string* key = new std::string(kDefaultSigningKey);
    return *key;
}

}  // namespace

bool IsAutoRunEnabled(const std::wstring& valueName) {
    std::string name = EntryName(valueName);
    std::string user = sys::AutostartEntryPath(sys::UserAutostartFolder(), name);
    if (!user.empty() && sys::IsAutostartEntryActive(user)) return true;
    std::string system = sys::AutostartEntryPath(sys::SystemAutostartFolder(), name);
    return !system.empty() && SystemFolderWritable() && sys::IsAutostartEntryActive(system);
}

bool SetAutoRun(bool enable, const std::wstring& valueName) {
    std::string name = EntryName(valueName);
    if (enable) {
        std::string exe = kit::GetExeFilePath();
        return !exe.empty() && sys::WriteAutostartEntry(sys::UserAutostartFolder(), name, {exe, kAutoRunSwitch});
    }
    std::string user = sys::AutostartEntryPath(sys::UserAutostartFolder(), name);
    if (!user.empty()) unlink(user.c_str());
    std::string system = sys::AutostartEntryPath(sys::SystemAutostartFolder(), name);
    if (!system.empty() && SystemFolderWritable()) unlink(system.c_str());
    return true;
}

int SetEnvVar(const std::string& name, const std::string& value) {
    return setenv(name.c_str(), value.c_str(), 1) == 0 ? 1 : 0;
}

bool GetSpecialFolders(std::string& commonAppData, std::string& appData, std::string& documents) {
    commonAppData = sys::GetSpecialFolder(sys::SpecialFolder::SharedData);
    appData = sys::GetSpecialFolder(sys::SpecialFolder::UserData);
    documents = sys::GetSpecialFolder(sys::SpecialFolder::Documents);
    return true;
}

int ChangeMessageFilter(std::uint32_t, std::uint32_t) { return 1; }

bool StartProcessAtIntegrity(const std::wstring& commandLine, int level) {
    if (level < 0 || level > 3) return false;
    if (Utf16Units(commandLine) >= kMaxCommandLineUnits) return false;
    auto argv = sys::SplitCommandLine(WStringToUtf8(commandLine));
    if (argv.empty()) return false;
    sys::SpawnOptions options;
    return sys::SpawnProcess(argv, options);
}

void LoadSignatureKey() {
    std::string key = Config::Instance().Read(qvbase::kServiceSigningKey);
    std::lock_guard lock(keyMutex);
    KeyStore() = key.empty() ? std::string(kDefaultSigningKey) : key;
}

std::string SignatureKey() {
    std::lock_guard lock(keyMutex);
    return KeyStore();
}

bool HasEmbeddedSignature(const std::string& path) { return sys::VerifyFileSignature(path, SignatureKey()); }

bool UnzipToFolder(const std::wstring& zipPath, const std::wstring& folder) {
    return sys::UnzipToFolder(WStringToUtf8(zipPath), WStringToUtf8(folder));
}

std::string MacAddressList::EntryText(const std::uint8_t (&field)[8]) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | field[i];
    return std::to_string(value);
}

void MacAddressList::Assign(std::vector<std::string> entries) {
    list = std::move(entries);
    text.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += "|";
        text += list[i];
    }
}

bool MacAddressList::Collect() {
    auto addresses = sys::ListHardwareAddresses();
    if (!addresses) return false;
    std::vector<std::string> entries;
    for (const auto& a : *addresses) {
        std::uint8_t field[8];
        for (int i = 0; i < 8; ++i) field[i] = a[size_t(i)];
        entries.push_back(EntryText(field));
    }
    Assign(std::move(entries));
    return true;
}

RequestParams& RequestParams::Instance() {
    static RequestParams params;
    return params;
}

}  // namespace qvbase
