#include "sys/desktop/Autostart.h"

#include <unistd.h>

#include <fstream>

#include "sys/file/FileReplacement.h"
#include "sys/file/WholeFile.h"
#include "sys/desktop/DesktopFolders.h"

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

// Undoes the value escapes of a desktop entry (\s \n \t \r \\).
std::string UnescapeValue(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        char c = v[++i];
        out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Key → raw value of the [Desktop Entry] group.
std::string ReadKey(const std::string& path, std::string_view key, bool* found = nullptr) {
    std::ifstream in(path);
    std::string line;
    bool inGroup = false;
    if (found) *found = bool(in);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inGroup) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        while (!k.empty() && k.back() == ' ') k.pop_back();
        if (k != key) continue;
        size_t v = eq + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        return UnescapeValue(std::string_view(line).substr(v));
    }
    return {};
}

// The string-value level: a backslash is written doubled, controls as escapes.
std::string EscapeValue(std::string_view text) {
    std::string value;
    for (char c : text) {
        if (c == '\\') value += "\\\\";
        else if (c == '\n') value += "\\n";
        else if (c == '\t') value += "\\t";
        else if (c == '\r') value += "\\r";
        else value += c;
    }
    return value;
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
    bool needs = alwaysQuote || arg.empty();
    for (char c : arg)
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) needs = true;
    std::string quoted;
    if (needs) quoted += '"';
    for (char c : arg) {
        if (needs && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        if (c == '%') quoted += '%';  // a field code otherwise
        quoted += c;
    }
    if (needs) quoted += '"';
    return EscapeValue(quoted);
}

bool WriteAutostartEntry(const std::string& folder, std::string_view name, const std::vector<std::string>& args) {
    std::string path = AutostartEntryPath(folder, name);
    if (path.empty() || args.empty() || !RealizeDirectory(folder, 0700)) return false;
    std::string exec;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) exec += ' ';
        exec += QuoteExecArgument(args[i], i == 0);
    }
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeValue(name) +
                        "\nExec=" + exec + "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    return ReplaceFile(path, entry, 0644);
}

}  // namespace sys
