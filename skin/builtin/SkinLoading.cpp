#include "skin/builtin/SkinLoading.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <boost/property_tree/ptree.hpp>
#include "base/loader/ValueText.h"
#include "base/util/InfoWriter.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/draw/Font.h"
#include "kit/draw/SColor.h"
#include "skin/binding/SkinBinding.h"
#include "skin/builtin/BuiltinPictures.h"
#include "skin/builtin/SkinMerge.h"
#include "skin/builtin/SkinText.h"
#include "skin/colorize/Colorize.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "skin/styles/KitStyles.h"

namespace skin {

namespace fs = std::filesystem;
namespace pt = boost::property_tree;

namespace {

constexpr size_t kMaxListedEntries = 1000000;

// Caches reset: base colours, the kit's colours and every bound control follow the new skin.
void ApplyLoadedSkin() {
    LoadBaseColors();
    ApplySystemColors();
    ReapplyAll();
}

// The package's "skin.info": from the folder, else from its zip.
bool ReadPackageText(std::string& text) {
    std::string path = SkinFilePath("skin.info");
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) <= kMaxSkinEntryBytes && !ec) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        if (in && !in.bad()) {
            text = out.str();
            return true;
        }
    }
    std::ostringstream out;
    if (!ReadFromSkinZip("skin.info", out)) return false;
    text = out.str();
    return true;
}

// A picture a package value names: one registered under its name, a file of the package that
// decodes, or a built-in picture.
bool HasPicture(const std::string& name) {
    SkinDataLoader* l = GetSkinLoader();
    auto& images = l->GetData<kit::Image>();
    auto it = images.find("@" + name);
    if (it != images.end() && !it->second.value.IsEmpty()) return true;
    kit::Image picture;
    return l->LoadPicture(name, picture);
}

// A text parsed as the loader parses it (directives and deep nesting refused).
bool ParseSkinText(std::string_view text, pt::ptree& out) {
    qvbase::DataLoader scratch;
    std::istringstream in{std::string(text)};
    if (!scratch.LoadStream(in)) return false;
    out = scratch.GetTree();
    return true;
}

bool IsHidden(const std::string& name) { return name.empty() || name[0] == '.'; }

bool IsZipName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".zip";
}

}  // namespace

void InitSkinSystem() {
    static const bool done = [] {
        InstallBuiltinPictures();
        RegisterImageLists();
        WhenSysColors() << ApplyMenuStyle;
        InstallCtrlStateHook();
        kit::SetStdFont(kit::StdFont().Height(12));
        kit::Ctrl::SetSkin(ApplySystemColors);
        InitColorizing();
        return true;
    }();
    (void)done;
}

void LoadSkinText(const std::string& text, const kit::Iml& images) {
    SetSkinFolder("");
    SkinDataLoader* l = GetSkinLoader();
    std::istringstream in(text);
    if (!l->LoadStream(in)) return;
    l->ResetCaches();
    l->SetBuiltinPictures(&images);  // each decoded when first named
    ApplyLoadedSkin();
}

void LoadDefaultSkin() { LoadSkinText(std::string(BuiltinSkinText()), SkinDefault::Iml()); }

void LoadSkin(const kit::String& path) {
    SetSkinFolder(path);
    std::string text;
    pt::ptree package, merged;
    if (!ReadPackageText(text) || !ParseSkinText(text, package) || !ParseSkinText(BuiltinSkinText(), merged)) return;
    MergeSkinTree(merged, package, HasPicture);
    std::string written;
    if (!qvbase::WriteInfoText(merged, written)) return;
    std::istringstream in(written);
    SkinDataLoader* l = GetSkinLoader();
    if (!l->LoadStream(in)) return;
    l->ResetCaches();
    ApplyLoadedSkin();
}

std::vector<kit::String> ListSkins(const kit::String& folder) {
    std::vector<kit::String> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(std::string(folder)), fs::directory_options::skip_permission_denied, ec);
    size_t seen = 0;
    for (; !ec && it != fs::directory_iterator() && seen < kMaxListedEntries; it.increment(ec), ++seen) {
        std::string name = it->path().filename().string();
        if (IsHidden(name)) continue;
        std::error_code type_ec;
        if (it->is_regular_file(type_ec) && IsZipName(name))
            names.push_back(name.substr(0, name.size() - 4));
        else if (it->is_directory(type_ec))
            names.push_back(name);
    }
    return names;
}

void ApplyMenuStyle() {
    kit::SColorText_Write(kit::Color(51, 51, 51));
    kit::SColorHighlight_Write(kit::Color(60, 89, 152));
    GetSkinLoader()->Load<kit::MenuBar::Style>("Menu", kit::MenuBar::StyleDefault().Write());
}

}  // namespace skin
