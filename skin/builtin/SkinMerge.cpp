/*
 * Lays one property tree over another in place, testing overlay values before they are taken.
 * Merger walks the overlay from the top: a node the base has is updated and its children merged, a
 * new one is copied through Filtered, and both routes ask Usable. Usable passes colours to the
 * text parsers, picture names to the caller's check and single-"@" names to a lookup in both
 * trees. base_root is the tree being written, so nodes added earlier in the walk count as targets
 * for later references.
 */
#include "skin/builtin/SkinMerge.h"
#include <algorithm>
#include <cctype>
#include <boost/property_tree/ptree.hpp>
#include "base/loader/ValueText.h"

namespace skin {

namespace pt = boost::property_tree;

namespace {

// Only s is lowered, so tail must be given in lower case.
bool EndsWithNoCase(const std::string& s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), s.end() - std::ptrdiff_t(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

bool HasNode(const pt::ptree& root, const std::string& path) {
    return bool(root.get_child_optional(pt::ptree::path_type(path, '.')));
}

bool IsColorText(std::string text) {
    // A bracketed suffix is cut before parsing; text is taken by value for that reason.
    size_t bracket = text.find('[');
    if (bracket != std::string::npos) text.resize(bracket);
    kit::Color c;
    kit::RGBA argb;
    return qvbase::ParseColorText(text, c) || qvbase::ParseArgbText(text, argb);
}

struct Merger {
    const pt::ptree& overlay_root;
    pt::ptree& base_root;
    const PictureCheck& has_picture;

    // Whether the value can stand in the merged skin.
    bool Usable(const std::string& value) const {
        if (value.empty()) return true;
        size_t ats = value.find_first_not_of('@');
        if (ats == std::string::npos) return true;
        std::string rest = value.substr(ats);
        if (rest[0] == '#') return IsColorText(rest);
        std::string picture = PictureNameOf(value);
        if (!picture.empty()) return has_picture(picture);
        // Just one "@" makes a reference: "@NoSuchNode" is refused when neither tree has that
        // path, while plain text passes below.
        if (ats == 1) return HasNode(overlay_root, rest) || HasNode(base_root, rest);
        return true;
    }

    // The overlay's node with the values that cannot stand left out.
    pt::ptree Filtered(const pt::ptree& node) const {
        pt::ptree out;
        if (Usable(node.data())) out.data() = node.data();
        for (const auto& [key, child] : node) {
            // A leaf with a bad value is dropped whole; a block stays for its children, with its
            // own value left empty.
            if (child.empty() && !Usable(child.data())) continue;
            out.push_back({key, Filtered(child)});
        }
        return out;
    }

    void Merge(pt::ptree& base, const pt::ptree& overlay) const {
        for (const auto& [key, child] : overlay) {
            auto it = std::find_if(base.begin(), base.end(), [&](const auto& kv) { return kv.first == key; });
            if (it == base.end()) {
                if (child.empty() && !Usable(child.data())) continue;
                base.push_back({key, Filtered(child)});
                continue;
            }
            pt::ptree& target = it->second;
            // A block without a value of its own keeps the base's value (its reference).
            bool replaces = !child.data().empty() || child.empty();
            // A leaf with an empty value does replace: it clears the base's value, and the base's
            // children stay.
            if (replaces && Usable(child.data())) target.data() = child.data();
            Merge(target, child);
        }
    }
};

}  // namespace

std::string PictureNameOf(const std::string& value) {
    size_t ats = value.find_first_not_of('@');
    if (ats == std::string::npos || value[ats] == '#') return {};
    std::string name = value.substr(ats);
    size_t bracket = name.find('[');
    if (bracket != std::string::npos) name.resize(bracket);
    // The ending is compared without case but the name is returned as written: "@X.PNG[1,2]" gives
    // "X.PNG".
    for (std::string_view ext : {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".ico"})
        if (EndsWithNoCase(name, ext)) return name;
    return {};
}

void MergeSkinTree(pt::ptree& base, const pt::ptree& overlay, const PictureCheck& has_picture) {
    Merger{overlay, base, has_picture}.Merge(base, overlay);
}

}  // namespace skin
