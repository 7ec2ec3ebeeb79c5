#include "base/config/Config.h"

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <charconv>
#include <limits>
#include <sstream>
#include <thread>

#include "base/config/SettingKeys.h"
#include "base/util/InfoShape.h"
#include "base/util/InfoWriter.h"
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
    std::string content;
    if (!sys::ReadWholeFile(path, content)) return false;
    // The INFO reader stops a line at a NUL byte and would keep the rest of the file: a
    // file holding one is not a settings file. Nor is one that includes other files or nests
    // deeper than any settings file would.
    const std::string body = content.substr(ByteOrderMarkLength(content));
    const InfoShape shape = ScanInfoShape(body);
    bool parsed = body.find('\0') == std::string::npos && !shape.directive && shape.depth <= kMaxInfoNesting;
    pt::ptree tree;
    if (parsed) {
        std::istringstream in(body);
        try {
            pt::read_info(in, tree);
        } catch (const pt::ptree_error&) {
            parsed = false;
        }
    }
    if (!parsed) {
        if (!content.empty()) KeepUnreadableCopy(path, content);
        return false;
    }
    std::map<std::string, std::string> loaded;
    for (const auto& [name, child] : tree) Flatten(child, name, loaded);
    values = std::move(loaded);
    return !values.empty();
}

bool Config::SaveOnce(const std::string& path) const {
    pt::ptree tree;
    for (const auto& [key, value] : values) {
        if (IsRunTimeKey(key)) continue;
        if (pt::ptree* node = NodeFor(tree, key)) {
            node->put_value(value);
        } else {
            LOG(LS_ERROR) << "Save Config error," << "key nested too deeply, not saved: " << key.substr(0, 64);
        }
    }
    std::string text;
    if (!WriteInfoText(tree, text)) return false;  // NodeFor keeps every key within the limit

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
    if (SaveOnce(path)) return true;
    RetryPause()(kRetryPause);
    return SaveOnce(path);
}

bool Config::Flush() {
    if (!dirty) return true;
    const std::string path = GetString(kRunConfigFile.key);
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

void Config::SeedDefaults() {
    for (const SettingInfo& info : kAllSettings) {
        if (info.seed != Seed::kWhenUnreadable) continue;
        int number = 0;
        switch (info.kind) {
        case SettingInfo::Kind::kBool:
            if (!Has(info.key)) Set(info.key, info.fallbackNumber != 0);
            break;
        case SettingInfo::Kind::kInt:
            if (!Get(info.key, number)) Set(info.key, info.fallbackNumber);
            break;
        case SettingInfo::Kind::kText:
            if (!Has(info.key)) Set(info.key, std::string(info.fallbackText));
            break;
        }
    }
}

}  // namespace qvbase
