#include "base/config/Config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include "sys/log/Logging.h"

namespace qvbase {
namespace {

namespace pt = boost::property_tree;

constexpr auto kRetryPause = std::chrono::milliseconds(80);

Config::Pause& RetryPause() {
    static Config::Pause pause = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
    return pause;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

size_t ByteOrderMarkLength(const std::string& s) {
    if (s.size() >= 2 && ((s[0] == '\xFF' && s[1] == '\xFE') || (s[0] == '\xFE' && s[1] == '\xFF'))) return 2;
    if (s.size() >= 3 && s[0] == '\xEF' && s[1] == '\xBB' && s[2] == '\xBF') return 3;
    return 0;
}

// Every node below the top level becomes "top.child[.grandchild...]"; the first one of a path wins.
void Flatten(const pt::ptree& node, const std::string& prefix, std::map<std::string, std::string>& out) {
    for (const auto& [name, child] : node) {
        const std::string key = prefix + "." + name;
        out.emplace(key, child.data());
        Flatten(child, key, out);
    }
}

// Keeps a settings file that could not be read, so that the next save does not lose it.
void KeepUnreadableCopy(const std::string& path, const std::string& content) {
    const std::string bad = path + ".bad";
    const int fd = ::open(bad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    WriteAll(fd, content);
    ::close(fd);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Config& Config::Instance() {
    static Config instance;
    return instance;
}

void Config::SetRetryPause(Pause pause) { RetryPause() = std::move(pause); }

bool Config::IsRunTimeKey(const std::string& key) { return key.find("run.") != std::string::npos; }

bool Config::Load(const std::string& path) {
    values.clear();
    dirty = false;
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return false;
    // The INFO reader stops a line at a NUL byte and would keep the rest of the file: a
    // file holding one is not a settings file.
    bool parsed = content->find('\0') == std::string::npos;
    pt::ptree tree;
    if (parsed) {
        std::istringstream in(content->substr(ByteOrderMarkLength(*content)));
        try {
            pt::read_info(in, tree);
        } catch (const pt::ptree_error&) {
            parsed = false;
        }
    }
    if (!parsed) {
        if (!content->empty()) KeepUnreadableCopy(path, *content);
        return false;
    }
    std::map<std::string, std::string> loaded;
    for (const auto& [name, child] : tree) Flatten(child, name, loaded);
    values = std::move(loaded);
    return !values.empty();
}

bool Config::SaveOnce(const std::string& path) const {
    std::string text;
    try {
        pt::ptree tree;
        for (const auto& [key, value] : values)
            if (!IsRunTimeKey(key)) tree.put(pt::ptree::path_type(key, '.'), value);
        std::ostringstream out;
        pt::write_info(out, tree, pt::info_writer_settings<char>(' ', 4));
        text = out.str();
    } catch (const pt::ptree_error& e) {
        LOG(LS_ERROR) << "Save Config error," << e.what();
        return false;
    }

    // Written beside the target and renamed over it, so the old file stays whole until the
    // new one is on disk.
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written) written = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temp.c_str());
        LOG(LS_ERROR) << "Save Config error," << "write error: " << sys::SystemErrorText(error);
        return false;
    }
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool Config::Save(const std::string& path) {
    if (SaveOnce(path)) return true;
    RetryPause()(kRetryPause);
    return SaveOnce(path);
}

void Config::Flush() {
    if (!dirty) return;
    const std::string path = GetString("run.config-file");
    if (!path.empty()) Save(path);
}

bool Config::Has(const std::string& key) const { return values.count(key) != 0; }

std::string Config::GetString(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool Config::GetBool(const std::string& key) const {
    auto it = values.find(key);
    return it != values.end() && (it->second == "1" || it->second == "true");
}

bool Config::Get(const std::string& key, int& out) const {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const std::string& text = it->second;
    size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    long long magnitude = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, magnitude);
    if (error != std::errc() || end != last) return false;  // also more digits than fit
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool Config::Get(const std::string& key, std::string& out) const {
    auto it = values.find(key);
    if (it == values.end()) return false;
    out = it->second;
    return true;
}

bool Config::Set(const std::string& key, const std::string& value) {
    values[key] = value;
    if (!IsRunTimeKey(key)) {
        dirty = true;
        SignalChanged(key, value);
    }
    return true;
}

bool Config::Set(const std::string& key, int value) { return Set(key, std::to_string(value)); }

bool Config::Set(const std::string& key, bool value) { return Set(key, std::string(value ? "1" : "0")); }

bool Config::Set(const std::string& key, const char* value) {
    if (value == nullptr) return false;
    return Set(key, std::string(value));
}

}  // namespace qvbase
