#pragma once
// Control loaders: one list of keys per control class, each key a typed value of the skin
// handed to one of the control's setters. The loader of a class runs its base class's loader
// first, at the same node.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlFrame.h"
#include "skin/values/RecordLoader.h"
#include "skin/values/ValueTypes.h"

namespace skin {

// True when the tree holds the key path itself and its text is exactly "invoke".
bool InvokeIf(qvbase::DataLoader& l, const std::string& keyPath);

template <class C>
struct CtrlKey {
    std::string key;  // ".posx"; "" for a value read at the node itself
    std::function<bool(qvbase::DataLoader&, const std::string& path, C&)> apply;
};

template <class C>
using CtrlKeys = std::vector<CtrlKey<C>>;

// The key kinds of a control class C. A setter is a member function of C or any callable
// taking (C&, value); its own result is ignored.
template <class C>
struct KeysOf {
    // The value of type T at path + key, when the skin has one, handed to the setter. Style
    // records, looks, images and texts are handed as references into the loader's store.
    template <class T, class Setter>
    static CtrlKey<C> Value(const char* key, Setter setter) {
        std::string k = key;
        return {k, [k, setter](qvbase::DataLoader& l, const std::string& path, C& c) {
                    const T* v = FindReported<T>(l, path + k);
                    if (!v) return false;
                    std::invoke(setter, c, *v);
                    return true;
                }};
    }
    // The value of type T read at the node path itself (a control's style record).
    template <class T, class Setter>
    static CtrlKey<C> Self(Setter setter) {
        return Value<T>("", std::move(setter));
    }
    // A text handed over as its characters.
    template <class Setter>
    static CtrlKey<C> Text(const char* key, Setter setter) {
        return Value<kit::String>(key, [setter](C& c, const kit::String& s) { std::invoke(setter, c, s.Begin()); });
    }
    // A part of the control (a member control of type T) loaded as a whole control from the
    // node at path + key, with its own reference-resolving load.
    template <class T, class Member>
    static CtrlKey<C> Part(const char* key, Member member) {
        std::string k = key;
        return {k, [k, member](qvbase::DataLoader& l, const std::string& path, C& c) {
                    return l.Load<T>(path + k, static_cast<T&>(c.*member));
                }};
    }
    // An operation without argument, run when the node itself (not a node it refers to)
    // holds the key with the text "invoke".
    template <class Action>
    static CtrlKey<C> Invoke(const char* key, Action action) {
        std::string k = key;
        return {k, [k, action](qvbase::DataLoader& l, const std::string& path, C& c) {
                    if (!InvokeIf(l, path + k)) return false;
                    std::invoke(action, c);
                    return true;
                }};
    }
};

// The keys of C and of its base classes (Base, or none for void), base first, at a node that
// exists; whether any key applied.
template <class C, class Base = void>
bool ApplyControlKeys(qvbase::DataLoader& l, const std::string& path, C& c, const CtrlKeys<C>& keys) {
    bool any = false;
    if constexpr (!std::is_void_v<Base>) any |= qvbase::DataTraits<Base>::Apply(l, path, static_cast<Base&>(c));
    for (const CtrlKey<C>& k : keys) any |= k.apply(l, path, c);
    return any;
}

// The shape of every control loader: an empty path reads the node named by the last
// identifier of kitName ("kit::Button" reads "Button"); no node gives false and applies
// nothing; else the base class's keys and then every key, in order; the answer is whether any
// key applied.
template <class C, class Base = void>
bool ParseControl(qvbase::DataLoader& l, const std::string& path, C& c, const CtrlKeys<C>& keys,
                  const char* kitName) {
    const std::string p = path.empty() ? qvbase::TrailingIdentifier(kitName) : path;
    if (!l.GetChild(p)) return false;
    return qvbase::DataTraits<C>::Apply(l, p, c);
}

// Every key of the list, in applying order.
template <class C>
std::vector<std::string> KeyNames(const CtrlKeys<C>& keys) {
    std::vector<std::string> names;
    for (const CtrlKey<C>& k : keys) names.push_back(k.key);
    return names;
}

// The frames ".frame0", ".frame1" ... of a control are read by the control library, whose
// frame type the skin does not know: the reader answers the stored frame of a key path, or
// null. Without a reader no frame is installed.
using FrameReader = kit::CtrlFrame* (*)(qvbase::DataLoader& l, const std::string& keyPath);
void SetFrameReader(FrameReader reader);
FrameReader GetFrameReader();

}  // namespace skin

// Declares the loader of a control class: Parse (with the shape of ParseControl), Apply (its
// keys and its base classes' at a node known to exist) and Keys (the one list of its keys,
// without those of its base classes).
#define SKIN_DECLARE_CONTROL(Control)                                           \
    template <>                                                                 \
    struct DataTraits<Control> {                                                \
        static bool Parse(DataLoader& l, const std::string& path, Control& c);  \
        static bool Apply(DataLoader& l, const std::string& path, Control& c);  \
        static const ::skin::CtrlKeys<Control>& Keys();                         \
    }

// Defines Parse and Keys of a control declared with SKIN_DECLARE_CONTROL.
#define SKIN_DEFINE_CONTROL(Control, Base, kitName, ...)                                         \
    const ::skin::CtrlKeys<Control>& qvbase::DataTraits<Control>::Keys() {                       \
        static const ::skin::CtrlKeys<Control> keys = {__VA_ARGS__};                             \
        return keys;                                                                             \
    }                                                                                            \
    bool qvbase::DataTraits<Control>::Apply(DataLoader& l, const std::string& path, Control& c) { \
        return ::skin::ApplyControlKeys<Control, Base>(l, path, c, Keys());                      \
    }                                                                                            \
    bool qvbase::DataTraits<Control>::Parse(DataLoader& l, const std::string& path, Control& c) { \
        return ::skin::ParseControl<Control, Base>(l, path, c, Keys(), kitName);                 \
    }
