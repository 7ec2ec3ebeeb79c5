#pragma once
// The process-wide skin: its value loader, the folder (or zip) its files come from, and the
// kit colours that follow it.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include "base/loader/DataLoader.h"
#include "kit/core/Callback.h"

namespace kit {
class Iml;
}

namespace skin {

// Decoded pixels a skin package's pictures may hold in all (64 MiB of pixels; the built-in
// skin's pictures need well under a tenth of it). A picture whose declared size goes beyond
// what is left is refused before it is decoded.
inline constexpr std::int64_t kSkinPixelBudget = std::int64_t(16) << 20;

class SkinDataLoader : public qvbase::DataLoader {
public:
    // The bytes of a skin file: from the skin folder, or failing that from its zip. Nothing
    // is read while no folder is set (the built-in skin), nor for names that are not plain
    // file names (absolute, with a separator or "..").
    bool LoadSource(const std::string& name, std::ostream& out) override;
    // "@<id>.png": the skin's own file within the package's pixel budget, else picture <id> of
    // the built-in list (the first of that id), decoded only when a value first names it.
    bool LoadPicture(const std::string& name, kit::Image& out) override;
    // Pixels of the current package's pictures decoded so far (each name counted once).
    std::int64_t PackagePixels() const { return packagePixels; }
    // The list behind "@<id>.png" (it outlives the loader's use of it); null for none.
    void SetBuiltinPictures(const kit::Iml* list) { builtin = list; }

private:
    bool LoadPackagePicture(const std::string& name, kit::Image& out);

    const kit::Iml* builtin = nullptr;
    std::string budgetFolder;                      // the package the counts below are of
    std::map<std::string, std::int64_t> decoded;   // picture name to its pixels
    std::int64_t packagePixels = 0;
};

// The one skin loader; it lives until the process ends, after every control that points into
// its stores.
SkinDataLoader* GetSkinLoader();

// The skin folder (UTF-8, no trailing separator; empty for the built-in skin).
void SetSkinFolder(const std::string& path);
const std::string& GetSkinFolder();
std::string SkinFilePath(const std::string& name);

// Largest zip entry the skin reads.
inline constexpr std::size_t kMaxSkinEntryBytes = std::size_t(8) << 20;
// The entry name of "<skin folder>.zip" (names inside are stored in code page 936).
bool ReadFromSkinZip(const std::string& name, std::ostream& out);
// UTF-8 to code page 936; characters it lacks become '?'. Always true.
bool Utf8ToGbk(const std::string& utf8, std::string& out);

// Forgets every cached value except the pictures registered under "@" names.
void ResetLoadedValues();

// Sets the kit's face, menu and mark colours from "ColorFace", "ColorMenu" and "ColorMark"
// (each the name of a colour literal; a missing key keeps the kit's colour), then fires
// WhenSysColors.
void ApplySystemColors();
kit::Callback& WhenSysColors();

}  // namespace skin
