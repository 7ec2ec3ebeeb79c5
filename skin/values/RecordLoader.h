#pragma once
// Record loaders from one list of fields: each field names its skin key and the member it
// fills, so a new member takes one line and no key goes unread.
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "base/loader/DataLoader.h"

namespace skin {

// Logs that the skin's value at path could not be read as its type (a missing picture, a
// reference cycle, a wrong kind of text, a number out of range). Absent values are not logged.
void ReportUnreadable(const qvbase::DataLoader& l, const std::string& path);

// Find<T> that logs a value the skin has but that does not read, once per load of its path
// (a failed load is cached until the next reset, so later reads neither load nor log).
template <class T>
const T* FindReported(qvbase::DataLoader& l, const std::string& path) {
    auto& m = l.GetData<T>();
    auto it = m.find(path);
    if (it != m.end() && it->second.state != 0) return it->second.state == 1 ? &it->second.value : nullptr;
    auto& e = l.Get<T>(path, qvbase::DataLoader::DefaultValue<T>());
    if (e.state == 1) return &e.value;
    ReportUnreadable(l, path);
    return nullptr;
}

// TryGet<T> through FindReported: the whole cached value is copied when it loaded.
template <class T>
bool TryGetReported(qvbase::DataLoader& l, const std::string& path, T& out) {
    const T* v = FindReported<T>(l, path);
    if (!v) return false;
    out = *v;
    return true;
}

template <class R>
struct RecordField {
    std::vector<std::string> keys;  // ".look0" ... as read below the record's path
    std::function<bool(qvbase::DataLoader&, const std::string& path, R&)> read;
    // Whether a and b hold the same value in the member behind keys[i].
    std::function<bool(const R& a, const R& b, size_t i)> same;
};

template <class R>
using RecordFields = std::vector<RecordField<R>>;

// True when every member behind every field of the list is the same in a and b.
template <class R>
bool SameRecord(const RecordFields<R>& fields, const R& a, const R& b) {
    for (const RecordField<R>& f : fields)
        for (size_t i = 0; i < f.keys.size(); ++i)
            if (!f.same(a, b, i)) return false;
    return true;
}

// Equality of one member: a record type compares field by field through the list its
// DataTraits give (DataTraits<T>::Fields()), anything else with ==.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (requires { qvbase::DataTraits<T>::Fields(); })
        return SameRecord(qvbase::DataTraits<T>::Fields(), a, b);
    else
        return a == b;
}

// A member read whole through TryGet at path + "." + key (a nested record is replaced whole:
// its type's default overlaid with the keys found).
template <class R, class T>
RecordField<R> Field(const char* key, T R::*member) {
    std::string k = std::string(".") + key;
    return {{k},
            [k, member](qvbase::DataLoader& l, const std::string& path, R& r) {
                return TryGetReported<T>(l, path + k, r.*member);
            },
            [member](const R& a, const R& b, size_t) { return SameValue(a.*member, b.*member); }};
}

// An array member: element i from key + decimal i, each on its own.
template <class R, class T, size_t N>
RecordField<R> Field(const char* key, T (R::*member)[N]) {
    RecordField<R> f;
    for (size_t i = 0; i < N; ++i) f.keys.push_back(std::string(".") + key + std::to_string(i));
    f.read = [keys = f.keys, member](qvbase::DataLoader& l, const std::string& path, R& r) {
        bool any = false;
        for (size_t i = 0; i < N; ++i) any |= TryGetReported<T>(l, path + keys[i], (r.*member)[i]);
        return any;
    };
    f.same = [member](const R& a, const R& b, size_t i) { return SameValue((a.*member)[i], (b.*member)[i]); };
    return f;
}

// A member read from the record's own node value (its key is the empty text).
template <class R, class T>
RecordField<R> SelfField(T R::*member) {
    return {{""},
            [member](qvbase::DataLoader& l, const std::string& path, R& r) {
                return TryGetReported<T>(l, path, r.*member);
            },
            [member](const R& a, const R& b, size_t) { return SameValue(a.*member, b.*member); }};
}

// The usual field: the key is the member's own name.
#define SKIN_FIELD(Record, member) ::skin::Field(#member, &Record::member)

// The direct loader of a record: an empty path reads the node named by the last identifier
// of kitName ("kit::Button::Style" reads "Style"); no node gives false; otherwise every field
// is read in order and the answer is whether any was.
template <class R>
bool ParseRecord(qvbase::DataLoader& l, const std::string& path, R& out, const RecordFields<R>& fields,
                 const char* kitName) {
    if (path.empty()) return ParseRecord(l, qvbase::TrailingIdentifier(kitName), out, fields, kitName);
    if (!l.GetChild(path)) return false;
    bool any = false;
    for (const RecordField<R>& f : fields) any |= f.read(l, path, out);
    return any;
}

// Every key of the list, in reading order (for tests that set them all).
template <class R>
std::vector<std::string> FieldKeys(const RecordFields<R>& fields) {
    std::vector<std::string> keys;
    for (const RecordField<R>& f : fields) keys.insert(keys.end(), f.keys.begin(), f.keys.end());
    return keys;
}

}  // namespace skin
