/*
 * Finds the skin's files, pictures and system colours for the folder kept in Folder(). LoadSource
 * reads from that folder first and from the zip second. LoadPicture goes through it by way of
 * LoadPackagePicture, which counts pixels against the budget, and then turns to the built-in list.
 * Changing the folder does not drop cached values; ResetLoadedValues does that.
 */
#include "skin/loader/SkinDataLoader.h"
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>
#include "kit/draw/SColor.h"
#include "kit/image/Iml.h"
#include "kit/image/Raster.h"

namespace skin {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

// A plain file name of the skin: no path of its own, nothing that leaves the folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

SkinDataLoader* GetSkinLoader() {
    static SkinDataLoader* loader = new SkinDataLoader;
    return loader;
}

void SetSkinFolder(const std::string& path) {
    std::string p = path;
    if (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    Folder() = p;
}

const std::string& GetSkinFolder() { return Folder(); }

std::string SkinFilePath(const std::string& name) { return Folder() + "/" + name; }

bool SkinDataLoader::LoadSource(const std::string& name, std::ostream& out) {
    if (Folder().empty() || !IsPlainName(name)) return false;
    const std::string path = SkinFilePath(name);
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    // A missing file, a directory of that name and a file that cannot be opened all lead to the
    // zip.
    if (!in.is_open()) return ReadFromSkinZip(name, out);
    std::vector<char> buffer(4096);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        if (in.gcount() > 0) out.write(buffer.data(), in.gcount());
    }
    // Reaching the end of the file sets the fail bit too, so only bad() tells a read error. On
    // false, out may already hold part of the bytes.
    return !in.bad() && bool(out);
}

bool SkinDataLoader::LoadPackagePicture(const std::string& name, kit::Image& out) {
    std::ostringstream bytes;
    if (!LoadSource(name, bytes)) return false;
    // The counts pass to a new folder only after a file has been read under it; until then
    // PackagePixels still tells the earlier package's total.
    if (budgetFolder != Folder()) {
        budgetFolder = Folder();
        decoded.clear();
        packagePixels = 0;
    }
    // A picture decoded again (after a reset) takes the place of its earlier count.
    auto earlier = decoded.find(name);
    // With the budget of 16 Mi pixels used up, a picture that counted 4 Mi before may again take
    // 16 - (16 - 4) = 4 Mi.
    const std::int64_t before = earlier == decoded.end() ? 0 : earlier->second;
    kit::Image picture = kit::StreamRaster::LoadStringAny(bytes.str(), kSkinPixelBudget - (packagePixels - before));
    if (picture.IsEmpty()) return false;
    const std::int64_t pixels = std::int64_t(picture.GetWidth()) * picture.GetHeight();
    packagePixels += pixels - before;
    decoded[name] = pixels;
    out = picture;
    return true;
}

bool SkinDataLoader::LoadPicture(const std::string& name, kit::Image& out) {
    if (LoadPackagePicture(name, out)) return true;
    constexpr std::string_view kSuffix = ".png";
    // A bare ".png" has no id in front of the suffix and is refused.
    if (!builtin || name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
    kit::Image picture = builtin->Get(kit::String(name.substr(0, name.size() - kSuffix.size())));
    if (picture.IsEmpty()) return false;
    out = picture;
    return true;
}

void ResetLoadedValues() {
    SkinDataLoader* l = GetSkinLoader();
    std::vector<int*> registered;
    for (auto& [key, entry] : l->GetData<kit::Image>())
        if (!key.empty() && key[0] == '@' && entry.state == 1) registered.push_back(&entry.state);
    // The collected pointers lead into the loader's own entries, so ResetCaches may clear states
    // but must not remove entries.
    l->ResetCaches();
    for (int* state : registered) *state = 1;
}

kit::Callback& WhenSysColors() {
    static kit::Callback chain;
    return chain;
}

void ApplySystemColors() {
    static const struct {
        const char* key;
        kit::Color (*get)();
        void (*write)(kit::Color);
    } colors[] = {
        {"ColorFace", kit::SColorFace, kit::SColorFace_Write},
        {"ColorMenu", kit::SColorMenu, kit::SColorMenu_Write},
        {"ColorMark", kit::SColorMark, kit::SColorMark_Write},
    };
    SkinDataLoader* l = GetSkinLoader();
    for (const auto& c : colors) {
        const kit::Color* skinned = l->FindColorByRef(c.key);
        c.write(skinned ? *skinned : c.get());
    }
    WhenSysColors()();
}

}  // namespace skin
