#pragma once
// One setting's declaration: its dotted key, the type its value is read as, and the value a
// reader gets while the key is absent (for text, also while it is empty; for a number, also
// while it holds none). Text defaults are held as views so declarations stay constant
// expressions.

#include <string>
#include <string_view>
#include <type_traits>

namespace qvbase {

template <class T>
struct SettingDefault {
    using Type = T;
};
template <>
struct SettingDefault<std::string> {
    using Type = std::string_view;
};

// When start-up writes the default into the settings file: never, or whenever the key does not
// read as its type (absent, or an int key holding no number).
enum class Seed { kNever, kWhenUnreadable };

template <class T>
struct Setting {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                  "bool, int or text only");
    const char* key;
    typename SettingDefault<T>::Type fallback{};
    Seed seed = Seed::kNever;
};

}  // namespace qvbase
