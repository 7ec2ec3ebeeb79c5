#pragma once
// Record loaders from one list of fields: each field names its skin key and the member it
// fills, so a new member takes one line and no key goes unread.
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "base/loader/DataLoader.h"

namespace skin {

template <class R>
struct RecordField {
    std::vector<std::string> keys;  // ".look0" ... as read below the record's path
    std::function<bool(qvbase::DataLoader&, const std::string& path, R&)> read;
};

template <class R>
using RecordFields = std::vector<RecordField<R>>;

// A member read whole through TryGet at path + "." + key (a nested record is replaced whole:
// its type's default overlaid with the keys found).
template <class R, class T>
RecordField<R> Field(const char* key, T R::*member) {
    std::string k = std::string(".") + key;
    return {{k}, [k, member](qvbase::DataLoader& l, const std::string& path, R& r) {
                return l.TryGet<T>(path + k, r.*member);
            }};
}

// An array member: element i from key + decimal i, each on its own.
template <class R, class T, size_t N>
RecordField<R> Field(const char* key, T (R::*member)[N]) {
    RecordField<R> f;
    for (size_t i = 0; i < N; ++i) f.keys.push_back(std::string(".") + key + std::to_string(i));
    f.read = [keys = f.keys, member](qvbase::DataLoader& l, const std::string& path, R& r) {
        bool any = false;
        for (size_t i = 0; i < N; ++i) any |= l.TryGet<T>(path + keys[i], (r.*member)[i]);
        return any;
    };
    return f;
}

// A field with its own reader (a quirk of one record), reading the given key.
template <class R>
RecordField<R> CustomField(const char* key,
                           std::function<bool(qvbase::DataLoader&, const std::string& keyPath, R&)> read) {
    std::string k = std::string(".") + key;
    return {{k}, [k, read = std::move(read)](qvbase::DataLoader& l, const std::string& path, R& r) {
                return read(l, path + k, r);
            }};
}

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
