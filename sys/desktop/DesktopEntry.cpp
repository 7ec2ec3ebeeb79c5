#include "sys/desktop/DesktopEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "sys/file/FileReplacement.h"

namespace sys {
namespace {

constexpr size_t kMaxEntryBytes = 64 * 1024;

}  // namespace

std::string EscapeDesktopValue(std::string_view text) {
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

std::string UnescapeDesktopValue(std::string_view v) {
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

std::optional<std::string> DesktopEntryValue(std::string_view text, std::string_view key) {
    bool inGroup = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inGroup) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view k = line.substr(0, eq);
        while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
        if (k != key) continue;
        size_t v = eq + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        return UnescapeDesktopValue(line.substr(v));
    }
    return std::nullopt;
}

std::string QuoteExecWord(std::string_view arg, bool always) {
    bool needs = always || arg.empty();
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
    return quoted;
}

std::string MakeExecValue(const std::vector<std::string>& args) {
    std::string exec;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) exec += ' ';
        exec += QuoteExecWord(args[i], i == 0);
    }
    return exec;
}

std::optional<std::vector<std::string>> SplitExecValue(std::string_view exec) {
    std::vector<std::string> args;
    std::string arg;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                arg += exec[++i];
            } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
                arg += exec[++i];
            } else {
                arg += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (inArg) args.push_back(std::move(arg));
            arg.clear();
            inArg = false;
            continue;
        }
        inArg = true;
        if (c == '"') quoted = true;
        else if (c == '\\' && i + 1 < exec.size()) arg += exec[++i];
        else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') arg += exec[++i];
        else arg += c;
    }
    if (quoted) return std::nullopt;
    if (inArg) args.push_back(std::move(arg));
    return args;
}

std::optional<std::string> ReadDesktopEntryFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxEntryBytes) {
        std::string bytes(kMaxEntryBytes + 1, '\0');
        size_t got = 0;
        for (;;) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            got += size_t(n);
            if (n == 0 || got == bytes.size()) {
                if (got <= kMaxEntryBytes) text = bytes.substr(0, got);
                break;
            }
        }
    }
    ::close(fd);
    return text;
}

bool WriteLauncher(const std::string& path, const Launcher& launcher) {
    if (path.empty() || launcher.exec.empty()) return false;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopValue(launcher.name) +
                        "\nExec=" + EscapeDesktopValue(MakeExecValue(launcher.exec)) + "\n";
    if (!launcher.icon.empty()) entry += "Icon=" + EscapeDesktopValue(launcher.icon) + "\n";
    entry += "Terminal=false\n";
    return ReplaceFile(path, entry, 0755, FilePermissions::Exactly);
}

}  // namespace sys
