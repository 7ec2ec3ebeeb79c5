#include "sys/desktop/DesktopFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace sys {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsUsable(const std::string& path) { return path.size() > 1 && path[0] == '/'; }

std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Home() {
    std::string home = Trimmed(GetHomeFolder());
    return IsUsable(home) ? home : std::string("/tmp");
}

std::string FromVariable(const char* name, std::string_view fallbackBelowHome) {
    std::string value = Trimmed(Variable(name));
    return IsUsable(value) ? value : Home() + "/" + std::string(fallbackBelowHome);
}

std::string FirstOfList(const char* name, const char* fallback) {
    std::string list = Variable(name);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = Trimmed(list.substr(start, end - start));
        if (IsUsable(entry)) return entry;
        start = end + 1;
    }
    return fallback;
}

// XDG_<KEY>_DIR="$HOME/..." or an absolute path in user-dirs.dirs; empty when not given.
std::string FromUserDirs(std::string_view key) {
    std::ifstream in(FromVariable("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line, prefix = "XDG_" + std::string(key) + "_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = line.substr(prefix.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        std::string out;
        if (value.rfind("$HOME", 0) == 0) {
            out = Home() + value.substr(5);
        } else if (value[0] == '/') {
            out = value;
        } else {
            return {};
        }
        // The format escapes a quote or backslash with a backslash.
        std::string plain;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] == '\\' && i + 1 < out.size()) ++i;
            plain += out[i];
        }
        plain = Trimmed(plain);
        // "$HOME/" alone means the folder is switched off; the home folder then stands in.
        return IsUsable(plain) ? plain : Home();
    }
    return {};
}

std::string UserDir(std::string_view key, std::string_view fallback) {
    std::string dir = FromUserDirs(key);
    return dir.empty() ? Home() + "/" + std::string(fallback) : dir;
}

}  // namespace

std::string GetHomeFolder() {
    std::string home = Variable("HOME");
    if (!home.empty()) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string GetSpecialFolder(SpecialFolder which) {
    switch (which) {
        case SpecialFolder::UserData: return FromVariable("XDG_DATA_HOME", ".local/share");
        case SpecialFolder::SharedData: return FirstOfList("XDG_DATA_DIRS", "/usr/local/share");
        case SpecialFolder::UserConfig: return FromVariable("XDG_CONFIG_HOME", ".config");
        case SpecialFolder::Documents: return UserDir("DOCUMENTS", "Documents");
        case SpecialFolder::Desktop: return UserDir("DESKTOP", "Desktop");
        case SpecialFolder::Templates: return UserDir("TEMPLATES", "Templates");
    }
    return Home();
}

}  // namespace sys
