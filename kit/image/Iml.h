#pragma once
#include <functional>
#include <vector>
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace kit {

// A named list of named images. Its owner gives the names and, optionally, a loader that
// unpacks image i on its first use.
class Iml : NoCopy {
public:
    using Loader = std::function<Image(int index)>;
    Iml() = default;
    Iml(std::vector<String> names, Loader loader);

    int GetCount() const;
    String GetId(int i) const;          // empty when out of range
    int Find(const String& id) const;   // -1 when absent
    Image Get(int i) const;             // empty when out of range
    Image Get(const String& id) const;
    void Set(int i, const Image& img);
    // Adds an image under a new name, or replaces the one with that name; returns its index.
    int Add(const String& id, const Image& img);

private:
    std::vector<String> names;
    mutable std::vector<Image> images;
    mutable std::vector<bool> loaded;
    Loader loader;
};

// The process-wide registry of image lists by name.
void Register(const char* name, Iml& list);
Iml* FindIml(const String& name);
std::vector<String> GetImlNames();
// "List:image" through the registry; empty when either part is unknown.
Image GetImlImage(const String& path);

}  // namespace kit
