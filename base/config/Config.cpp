#include "base/config/Config.h"

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cerrno>
#include <charconv>
#include <limits>
#include <sstream>
#include <thread>

#include "base/config/SettingKeys.h"
#include "base/util/InfoShape.h"
#include "base/util/InfoWriter.h"
#include "sys/file/FileLock.h"
#include "sys/file/FileReplacement.h"
#include "sys/file/WholeFile.h"
#include "sys/log/Logging.h"

namespace qvbase {
namespace {

namespace pt = boost::property_tree;

constexpr auto kRetryPause = std::chrono::milliseconds(80);

Config::Pause& RetryPause() {
    static Config::Pause pause = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
    return pause;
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

// The node of a dotted key, made along the path where missing (appended after its siblings);
// null for a key with more names than a settings file may nest. Each name is one level, and an
// empty name is a name like any other.
pt::ptree* NodeFor(pt::ptree& tree, const std::string& key) {
    pt::ptree* node = &tree;
    size_t start = 0, names = 0;
    for (;;) {
        if (++names > size_t(kMaxInfoNesting) + 1) return nullptr;
        size_t dot = key.find('.', start);
        const std::string name = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto found = node->find(name);
        node = found == node->not_found() ? &node->push_back({name, pt::ptree()})->second : &found->second;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Keeps a settings file that could not be read, so that the next save does not lose it.
void KeepUnreadableCopy(const std::string& path, const std::string& content) {
    sys::ReplaceFile(path + ".bad", content, 0600, sys::FilePermissions::Exactly);
}

// The tree of a settings file's content; false for a text that is no settings file. The INFO
// reader stops a line at a NUL byte and would keep the rest of the file, so a text holding one
// is refused, as is one that includes other files or nests deeper than any settings file would.
bool ParseSettingsText(const std::string& content, pt::ptree& tree) {
    const std::string body = content.substr(ByteOrderMarkLength(content));
    const InfoShape shape = ScanInfoShape(body);
    if (body.find('\0') != std::string::npos || shape.directive || shape.depth > kMaxInfoNesting) return false;
    std::istringstream in(body);
    try {
        pt::read_info(in, tree);
    } catch (const pt::ptree_error&) {
        return false;
    }
    return true;
}

std::map<std::string, std::string> FlattenTree(const pt::ptree& tree) {
    std::map<std::string, std::string> flat;
    for (const auto& [name, child] : tree) Flatten(child, name, flat);
    return flat;
}

// Puts the value at the key's node; a key too deep for the file is logged and left out.
void PutValue(pt::ptree& tree, const std::string& key, const std::string& value) {
    if (pt::ptree* node = NodeFor(tree, key)) {
        node->put_value(value);
    } else {
        LOG(LS_ERROR) << "Save Config error," << "key nested too deeply, not saved: " << key.substr(0, 64);
    }
}

// The settings file as it is now: true with its tree, or an empty tree when there is none;
// false when it exists but cannot be read or parsed.
bool ReadCurrentFile(const std::string& path, pt::ptree& tree) {
    std::string content;
    if (!sys::ReadWholeFile(path, content)) return errno == ENOENT;
    return ParseSettingsText(content, tree);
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
    changed.clear();
    defaulted.clear();
    std::string content;
    if (!sys::ReadWholeFile(path, content)) return false;
    pt::ptree tree;
    if (!ParseSettingsText(content, tree)) {
        if (!content.empty()) {
            KeepUnreadableCopy(path, content);
            LOG(LS_WARNING) << "Load Config error," << "not a settings file, kept as it is and copied to " << path
                            << ".bad";
        }
        return false;
    }
    values = FlattenTree(tree);
    return !values.empty();
}

bool Config::SaveOnce(const std::string& path) const {
    sys::FileLock lock;
    if (!lock.Acquire(path + ".lock")) {
        LOG(LS_ERROR) << "Save Config error," << "lock error: " << sys::SystemErrorText(errno);
        return false;
    }
    pt::ptree tree;
    if (!ReadCurrentFile(path, tree)) {
        LOG(LS_ERROR) << "Save Config error," << "the file cannot be read, left as it was: " << path;
        return false;
    }
    const std::map<std::string, std::string> onDisk = FlattenTree(tree);
    for (const std::string& key : changed) PutValue(tree, key, values.at(key));
    for (const auto& [key, before] : defaulted) {
        auto found = onDisk.find(key);
        const std::optional<std::string> now =
            found == onDisk.end() ? std::nullopt : std::optional<std::string>(found->second);
        if (now == before) PutValue(tree, key, values.at(key));
    }
    std::string text;
    if (!WriteInfoText(tree, text)) {  // the file itself nests within the limit, NodeFor too
        LOG(LS_ERROR) << "Save Config error," << "the settings nest too deeply";
        return false;
    }

    // Written beside the target and renamed over it, so the old file stays whole until the
    // new one is on disk.
    sys::FileReplacement file(path, 0600);
    if (!file.Write(text) || !file.Commit()) {
        LOG(LS_ERROR) << "Save Config error," << "write error: " << sys::SystemErrorText(file.Error());
        return false;
    }
    return true;
}

bool Config::Save(const std::string& path) {
    bool saved = SaveOnce(path);
    if (!saved) {
        RetryPause()(kRetryPause);
        saved = SaveOnce(path);
    }
    if (saved) {
        changed.clear();
        defaulted.clear();
    }
    return saved;
}

bool Config::Flush() {
    if (!dirty || !HasPendingChanges()) return true;
    const std::string path = Read(kRunConfigFile);
    return path.empty() || Save(path);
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
        changed.insert(key);
        defaulted.erase(key);
        SignalChanged(key, value);
    }
    return true;
}

bool Config::Set(const std::string& key, int value) { return Set(key, ValueText(value)); }

bool Config::Set(const std::string& key, bool value) { return Set(key, ValueText(value)); }

bool Config::Set(const std::string& key, const char* value) {
    if (value == nullptr) return false;
    return Set(key, std::string(value));
}

void Config::SetDefault(const std::string& key, const std::string& value) {
    if (IsRunTimeKey(key)) {
        Set(key, value);
        return;
    }
    std::optional<std::string> before;  // what the file held when this object saw it
    if (auto d = defaulted.find(key); d != defaulted.end()) {
        before = d->second;
    } else if (auto v = values.find(key); v != values.end()) {
        before = v->second;
    }
    const bool chosen = changed.count(key) != 0;
    Set(key, value);
    if (chosen) return;  // a value chosen in this process stays a choice
    changed.erase(key);
    defaulted[key] = before;
}

void Config::SeedDefaults() {
    for (const SettingInfo& info : kAllSettings) {
        if (info.seed != Seed::kWhenUnreadable) continue;
        int number = 0;
        switch (info.kind) {
        case SettingInfo::Kind::kBool:
            if (!Has(info.key)) SetDefault(info.key, ValueText(info.fallbackNumber != 0));
            break;
        case SettingInfo::Kind::kInt:
            if (!Get(info.key, number)) SetDefault(info.key, ValueText(info.fallbackNumber));
            break;
        case SettingInfo::Kind::kText:
            if (!Has(info.key)) SetDefault(info.key, std::string(info.fallbackText));
            break;
        }
    }
}

}  // namespace qvbase
