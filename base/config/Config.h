#pragma once
// The program's settings: a flat table of dotted keys ("main.boss-key") with text values,
// kept in an INFO-format file. Keys containing "run." are run-time values: never saved and
// never announced. Setting any other key announces the change and marks the table dirty.
// Not locked: the process-wide object is used on the GUI thread only.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "base/config/Setting.h"
#include "sigslot/sigslot.h"

namespace qvbase {

class Config {
public:
    // Emitted with the key and the new value text after every Set of a persistent key.
    sigslot::signal2<const std::string&, const std::string&, sigslot::single_threaded> SignalChanged;

    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The process-wide settings; destroyed at exit without saving.
    static Config& Instance();

    // Replaces the table with the file's content; true when at least one key was read. A
    // file that exists but cannot be parsed is kept as "<path>.bad" for the user.
    bool Load(const std::string& path);
    // Writes every persistent key; true when the file was written. The file is replaced
    // whole (written beside it, then renamed), so a failed save leaves the old file.
    bool Save(const std::string& path);
    // Saves to "run.config-file" when the table is dirty and that key is set; false only when
    // that save failed.
    bool Flush();

    bool Has(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    // True only for the values "1" and "true".
    bool GetBool(const std::string& key) const;
    // False when the key is absent or the value does not convert; out is written only on success.
    bool Get(const std::string& key, int& out) const;
    bool Get(const std::string& key, std::string& out) const;
    // The same, for callers that name the type: Get<int>(key, n), Get<kit::String>(key, s).
    template <class T>
    bool Get(const std::string& key, T& out) const {
        static_assert(std::is_same_v<T, int> || std::is_base_of_v<std::string, T>, "int or text only");
        if constexpr (std::is_same_v<T, int>)
            return Get(key, static_cast<int&>(out));
        else
            return Get(key, static_cast<std::string&>(out));
    }

    bool Set(const std::string& key, const std::string& value);
    bool Set(const std::string& key, int value);
    bool Set(const std::string& key, bool value);
    // False for a null pointer, and nothing changes.
    bool Set(const std::string& key, const char* value);

    // A declared setting (base/config/SettingKeys.h): its value, else its default.
    template <class T>
    T Read(const Setting<T>& setting) const;
    template <class T>
    bool Write(const Setting<T>& setting, const std::type_identity_t<T>& value) {
        return Set(setting.key, value);
    }
    // Writes the default of each setting seeded at start-up whose key does not read as its type.
    void SeedDefaults();

    bool IsDirty() const { return dirty; }
    const std::map<std::string, std::string>& Values() const { return values; }

    static bool IsRunTimeKey(const std::string& key);

    // How Save waits between its two attempts (80 ms); tests replace it.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    static void SetRetryPause(Pause pause);

private:
    bool SaveOnce(const std::string& path) const;

    std::map<std::string, std::string> values;
    bool dirty = false;
};

template <>
inline bool Config::Read(const Setting<bool>& setting) const {
    return Has(setting.key) ? GetBool(setting.key) : setting.fallback;
}
template <>
inline int Config::Read(const Setting<int>& setting) const {
    int value = setting.fallback;
    Get(setting.key, value);
    return value;
}
template <>
inline std::string Config::Read(const Setting<std::string>& setting) const {
    return Has(setting.key) ? GetString(setting.key) : std::string(setting.fallback);
}

}  // namespace qvbase
