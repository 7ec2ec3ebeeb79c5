#include "sys/desktop/Autostart.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "sys/desktop/DesktopEntry.h"
#include "sys/desktop/DesktopFolders.h"
#include "sys/file/FileReplacement.h"
#include "sys/file/WholeFile.h"

namespace sys {

namespace {

std::string ListFirst(const std::string& list, const char* fallback) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(start, end - start);
        while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
        if (entry.size() > 1 && entry[0] == '/') return entry;
        start = end + 1;
    }
    return fallback;
}

// Key → unescaped value of the [Desktop Entry] group.
std::string ReadKey(const std::string& path, std::string_view key, bool* found = nullptr) {
    std::ifstream in(path);
    if (found) *found = bool(in);
    std::stringstream text;
    text << in.rdbuf();
    return DesktopEntryValue(text.str(), key).value_or(std::string());
}

}  // namespace

std::string UserAutostartFolder() { return GetSpecialFolder(SpecialFolder::UserConfig) + "/autostart"; }

std::string SystemAutostartFolder() {
    const char* dirs = getenv("XDG_CONFIG_DIRS");
    return ListFirst(dirs ? dirs : "", "/etc/xdg") + "/autostart";
}

std::string AutostartEntryPath(const std::string& folder, std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return {};
    return folder + "/" + std::string(name) + ".desktop";
}

std::string ReadAutostartExec(const std::string& path) { return ReadKey(path, "Exec"); }

bool IsAutostartEntryActive(const std::string& path) {
    bool found = false;
    std::string exec = ReadKey(path, "Exec", &found);
    if (!found || exec.empty()) return false;
    if (ReadKey(path, "Hidden") == "true") return false;
    return ReadKey(path, "X-GNOME-Autostart-enabled") != "false";
}

std::string QuoteExecArgument(std::string_view arg, bool alwaysQuote) {
    return EscapeDesktopValue(QuoteExecWord(arg, alwaysQuote));
}

bool WriteAutostartEntry(const std::string& folder, std::string_view name, const std::vector<std::string>& args) {
    std::string path = AutostartEntryPath(folder, name);
    if (path.empty() || args.empty() || !RealizeDirectory(folder, 0700)) return false;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopValue(name) +
                        "\nExec=" + EscapeDesktopValue(MakeExecValue(args)) +
                        "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    return ReplaceFile(path, entry, 0644);
}

}  // namespace sys
