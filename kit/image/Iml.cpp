/*
 * Keeps lists of images by name, loads each image when it is first asked for, and finds lists
 * through a process-wide registry. Names, images and loaded flags are parallel vectors, so an
 * index means the same entry in all three.
 */
#include "kit/image/Iml.h"
#include <map>
#include <mutex>

namespace kit {

// The vectors are sized from the member, which is declared first and already filled; the parameter
// has been moved from by then.
Iml::Iml(std::vector<String> names_, Loader loader_)
    : names(std::move(names_)), images(names.size()), loaded(names.size(), false), loader(std::move(loader_)) {}

int Iml::GetCount() const { return int(names.size()); }

String Iml::GetId(int i) const { return i >= 0 && i < GetCount() ? names[size_t(i)] : String(); }

int Iml::Find(const String& id) const {
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == id) return int(i);
    return -1;
}

Image Iml::Get(int i) const {
    if (i < 0 || i >= GetCount()) return Image();
    if (!loaded[size_t(i)]) {
        // Set even if the loader returns an empty image, so that index is not tried again.
        loaded[size_t(i)] = true;
        if (loader) images[size_t(i)] = loader(i);
    }
    return images[size_t(i)];
}

Image Iml::Get(const String& id) const { return Get(Find(id)); }

void Iml::Set(int i, const Image& img) {
    if (i < 0 || i >= GetCount()) return;
    images[size_t(i)] = img;
    loaded[size_t(i)] = true;
}

int Iml::Add(const String& id, const Image& img) {
    int i = Find(id);
    if (i < 0) {
        names.push_back(id);
        images.push_back(img);
        loaded.push_back(true);
        return GetCount() - 1;
    }
    Set(i, img);
    return i;
}

namespace {

struct Registry {
    std::mutex mutex;
    std::map<String, Iml*> lists;
};

Registry& Lists() {
    static Registry r;
    return r;
}

}  // namespace

void Register(const char* name, Iml& list) {
    Registry& r = Lists();
    std::lock_guard lock(r.mutex);
    // Only the address is kept: the list must outlive its registration. A repeated name replaces
    // the earlier list.
    r.lists[String(name)] = &list;
}

Iml* FindIml(const String& name) {
    Registry& r = Lists();
    std::lock_guard lock(r.mutex);
    auto it = r.lists.find(name);
    return it == r.lists.end() ? nullptr : it->second;
}

std::vector<String> GetImlNames() {
    Registry& r = Lists();
    std::lock_guard lock(r.mutex);
    std::vector<String> out;
    for (auto& [name, list] : r.lists) out.push_back(name);
    return out;
}

Image GetImlImage(const String& path) {
    // Splits at the first colon: "A:b" looks for "b" in list "A".
    int colon = path.Find(':');
    if (colon < 0) return Image();
    Iml* list = FindIml(path.Left(colon));
    return list ? list->Get(path.Mid(colon + 1)) : Image();
}

}  // namespace kit
