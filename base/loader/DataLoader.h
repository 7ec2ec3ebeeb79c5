#pragma once
// Typed values served out of one INFO property tree by dotted path, parsed on first use and
// cached per value type, with "@" references between nodes.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <boost/property_tree/ptree_fwd.hpp>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/core/String.h"
#include "kit/core/Value.h"
#include "kit/image/Image.h"

namespace qvbase {

// The next number of the process-wide type counter; the first call answers 1.
int NextTypeId();

// The longest tail of the text made of ASCII letters, digits and '_' ("kit::String" gives
// "String"; a text ending in ':' gives "").
std::string TrailingIdentifier(const std::string& text);

// How the loader reads and defaults one value type T. Every type the loader serves
// specialises it with
//   static bool Parse(DataLoader&, const std::string& path, T& out);  // direct, no references
//   static const T& Default();        // what Find<T> and TryGet<T> start a fresh entry from
// (controls, which are loaded in place and never stored, need only Parse). Using a type that
// has no specialisation is a compile error.
template <class T>
struct DataTraits;

class DataLoader {
public:
    struct BaseData {
        virtual ~BaseData() = default;
        virtual void Reset() = 0;        // every entry goes to state 0; values stay
        virtual void EraseStale() = 0;   // drops entries in state 0 (nothing calls it)
    };

    // Entry states: -1 looked up and not found, 0 reset, 1 loaded (or registered).
    template <class T>
    struct Data final : BaseData {
        struct Entry {
            T value;
            int state;
        };
        // Node-based: an entry keeps its address until the loader dies; controls point into it.
        std::map<std::string, Entry, std::less<>> map;
        void Reset() override {
            for (auto& e : map) e.second.state = 0;
        }
        void EraseStale() override { std::erase_if(map, [](const auto& e) { return e.second.state == 0; }); }
    };

    DataLoader();
    virtual ~DataLoader();
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;

    // Writes the bytes of a named resource (a picture file of the skin) to out.
    virtual bool LoadSource(const std::string& name, std::ostream& out);
    // The picture a value names as "@name": by default the decoded bytes of LoadSource.
    virtual bool LoadPicture(const std::string& name, kit::Image& out);

    // Replace the tree with a parsed INFO text; on any error the old tree stays. Texts with
    // directives ("#include") are refused: a document never reads other files.
    bool LoadFile(const std::string& path);
    bool LoadStream(std::istream& in);

    bool HasValue(const std::string& path) const;
    std::string GetValue(const std::string& path) const;
    bool GetValue(const std::string& path, std::string& out) const;
    bool HasKey(const std::string& path) const { return HasValue(path); }
    std::string GetText(const std::string& path) const { return GetValue(path); }
    bool TryGetText(const std::string& path, std::string& out) const { return GetValue(path, out); }
    // The node at the dotted path (first of same-named children), or null.
    const boost::property_tree::ptree* GetChild(const std::string& path) const;
    const boost::property_tree::ptree& GetTree() const { return *tree; }

    // Every store forgets what it loaded (state 0), in ascending type id.
    void ResetCaches();

    template <class T>
    static int TypeId() {
        static const int id = NextTypeId();
        return id;
    }
    template <class T>
    std::map<std::string, typename Data<T>::Entry, std::less<>>& GetData();
    template <class T>
    typename Data<T>::Entry& Get(const std::string& path, const T& def);
    template <class T>
    const T* Find(const std::string& path);
    template <class T>
    bool TryGet(const std::string& path, T& out);
    template <class T>
    static const T& DefaultValue() { return DataTraits<T>::Default(); }

    template <class T>
    bool Load(const std::string& path, T& out);
    template <class T>
    bool LoadRef(const std::string& path, T& out, std::set<std::string>& visited);
    template <class T>
    bool Parse(const std::string& path, T& out) { return DataTraits<T>::Parse(*this, path, out); }

    // Hands a found value to a setter of target (a member function pointer or any callable
    // taking (target, value)); false and no call when the skin has no value.
    template <class T, class Target, class Setter>
    bool ApplyValue(const std::string& path, Target& target, Setter&& setter) {
        const T* v = Find<T>(path);
        if (!v) return false;
        std::invoke(setter, target, *v);
        return true;
    }

    // The flag at path, false when absent; the skin is read once per path until a reset.
    bool& GetBool(const std::string& path);

    const std::string* FindString(const std::string& path);
    const kit::Color* FindColor(const std::string& path);
    const kit::Image* FindImage(const std::string& path);
    // The colour (image) entry named "@" + the text at path.
    const kit::Color* FindColorByRef(const std::string& path);
    const kit::Image* FindImageByRef(const std::string& path);
    // The image entry of name, marked loaded whatever the load found: a missing picture is
    // looked up once, and a caller registers a picture by storing into the entry.
    kit::Image& GetImage(const std::string& name);

    static const kit::Color& NullColor();
    static const kit::Image& NullImage();

    // Direct readers of the scalar types; each writes out only when it answers true.
    bool ParseBool(const std::string& key, bool& out);
    bool ParseString(const std::string& key, kit::String& out);
    bool ParseSize(const std::string& key, kit::Size& out);
    bool ParsePoint(const std::string& key, kit::Point& out);
    bool ParseRect(const std::string& key, kit::Rect& out);
    bool ParseColor(const std::string& key, kit::Color& out);
    bool ParseImage(const std::string& key, kit::Image& out);
    bool ParseValue(const std::string& key, kit::Value& out);
    bool ParseInt(const std::string& key, int& out);
    bool ParseByte(const std::string& key, unsigned char& out);

    // Colourising of parsed colours and pictures; the identity unless a colorizer is set.
    using ColorHook = std::function<kit::Color(kit::Color)>;
    using ImageHook = std::function<kit::Image(const kit::Image&)>;
    void SetColorizer(ColorHook color, ImageHook image);

    // Deepest nesting of reference-following loads, also across the loads of record members
    // (a guard against hostile chains of references).
    static constexpr int kMaxLoadDepth = 256;

private:
    bool ParseImageAt(const std::string& key, kit::Image& out, int depth);
    bool SetTree(std::istream& in);

    std::map<int, std::unique_ptr<BaseData>> stores;
    std::unique_ptr<boost::property_tree::ptree> tree;
    int loadDepth = 0;
    ColorHook colorizeColor;
    ImageHook colorizeImage;
};

template <class T>
std::map<std::string, typename DataLoader::Data<T>::Entry, std::less<>>& DataLoader::GetData() {
    std::unique_ptr<BaseData>& slot = stores[TypeId<T>()];
    if (!slot) slot = std::make_unique<Data<T>>();
    return static_cast<Data<T>&>(*slot).map;
}

template <class T>
typename DataLoader::Data<T>::Entry& DataLoader::Get(const std::string& path, const T& def) {
    auto& m = GetData<T>();
    auto it = m.find(path);
    if (it == m.end())
        it = m.emplace(path, typename Data<T>::Entry{def, -1}).first;
    else if (it->second.state != 0)
        return it->second;
    auto& e = it->second;
    // While the entry loads it reads as "not found", so a load that comes back to its own
    // path (a reset entry in a cycle) ends instead of recursing.
    const int before = e.state;
    e.state = -1;
    e.state = Load<T>(path, e.value) ? 1 : before;
    return e;
}

template <class T>
const T* DataLoader::Find(const std::string& path) {
    auto& e = Get<T>(path, DefaultValue<T>());
    return e.state == 1 ? &e.value : nullptr;
}

template <class T>
bool DataLoader::TryGet(const std::string& path, T& out) {
    auto& e = Get<T>(path, DefaultValue<T>());
    if (e.state != 1) return false;
    out = e.value;
    return true;
}

template <class T>
bool DataLoader::Load(const std::string& path, T& out) {
    std::set<std::string> visited;
    return LoadRef<T>(path, out, visited);
}

template <class T>
bool DataLoader::LoadRef(const std::string& path, T& out, std::set<std::string>& visited) {
    if (loadDepth >= kMaxLoadDepth) return false;
    ++loadDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{loadDepth};
    if (path.empty()) return Parse<T>(path, out);
    if (Parse<T>(path, out)) return true;
    if (path[0] == '.') return false;
    if (!visited.insert(path).second) return false;
    bool result = false;
    std::string value;
    for (size_t i = path.find('.', 1); i != std::string::npos; i = path.find('.', i + 1)) {
        std::string prefix = path.substr(0, i);
        // A prefix met twice ends this branch at once, whatever it gathered (kept in out).
        if (!visited.insert(prefix).second) return false;
        if (GetValue(prefix, value) && !value.empty() && value[0] == '@')
            result |= LoadRef<T>(value.substr(1) + path.substr(i), out, visited);
    }
    if (GetValue(path, value) && value.size() > 1 && value[0] == '@')
        result |= LoadRef<T>(value.substr(1), out, visited);
    result |= Parse<T>(path, out);
    return result;
}

// The scalar types of the loader itself.
template <>
struct DataTraits<bool> {
    static bool Parse(DataLoader& l, const std::string& p, bool& out) { return l.ParseBool(p, out); }
    static const bool& Default();
};
template <>
struct DataTraits<int> {
    static bool Parse(DataLoader& l, const std::string& p, int& out) { return l.ParseInt(p, out); }
    static const int& Default();
};
template <>
struct DataTraits<unsigned char> {
    static bool Parse(DataLoader& l, const std::string& p, unsigned char& out) { return l.ParseByte(p, out); }
    static const unsigned char& Default();
};
template <>
struct DataTraits<std::string> {
    static bool Parse(DataLoader& l, const std::string& p, std::string& out) { return l.GetValue(p, out); }
    static const std::string& Default();
};
template <>
struct DataTraits<kit::String> {
    static bool Parse(DataLoader& l, const std::string& p, kit::String& out) { return l.ParseString(p, out); }
    static const kit::String& Default();
};
template <>
struct DataTraits<kit::Size> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Size& out) { return l.ParseSize(p, out); }
    static const kit::Size& Default();
};
template <>
struct DataTraits<kit::Point> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Point& out) { return l.ParsePoint(p, out); }
    static const kit::Point& Default();
};
template <>
struct DataTraits<kit::Rect> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Rect& out) { return l.ParseRect(p, out); }
    static const kit::Rect& Default();
};
template <>
struct DataTraits<kit::Color> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Color& out) { return l.ParseColor(p, out); }
    static const kit::Color& Default() { return DataLoader::NullColor(); }
};
template <>
struct DataTraits<kit::Image> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Image& out) { return l.ParseImage(p, out); }
    static const kit::Image& Default() { return DataLoader::NullImage(); }
};
template <>
struct DataTraits<kit::Value> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Value& out) { return l.ParseValue(p, out); }
    static const kit::Value& Default();
};

}  // namespace qvbase
