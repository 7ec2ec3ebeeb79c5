/*
 * Hands web addresses and local folders to the desktop's opener. Both entry points check their
 * argument first and then meet in RunOpener, which calls the replacement set by SetUrlOpener or,
 * without one, spawns the process. The replacement is shared state guarded by openerMutex.
 */
#include "kit/shell/LaunchUrl.h"

#include <cctype>
#include <filesystem>
#include <mutex>

#include "sys/process/Spawn.h"

namespace kit {

namespace {

std::mutex openerMutex;
UrlOpener& Opener() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* opener = new UrlOpener;
    return *opener;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsBrowsableUrl(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "https://")) rest = 8;
    else return false;
    if (rest >= url.size() || url[rest] == '/') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

namespace {

bool RunOpener(const std::vector<std::string>& argv) {
    UrlOpener opener;
    {
        // The lock covers just the copy; the opener runs unlocked and may itself call
        // SetUrlOpener.
        std::lock_guard lock(openerMutex);
        opener = Opener();
    }
    if (opener) return opener(argv);
    return sys::SpawnProcess(argv);
}

}  // namespace

bool LaunchUrl(const String& url) {
    if (!IsBrowsableUrl(url)) return false;
    return RunOpener({"xdg-open", std::string(url)});
}

bool OpenFolder(const String& folder) {
    std::error_code ec;
    std::filesystem::path path{std::string(folder)};
    if (!path.is_absolute() || !std::filesystem::is_directory(path, ec)) return false;
    return RunOpener({"xdg-open", path.string()});
}

void SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(openerMutex);
    Opener() = std::move(opener);
}

}  // namespace kit
