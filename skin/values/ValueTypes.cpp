/*
 * Reads fonts, single axes and whole positions from skin nodes, and holds the defaults the loader
 * starts them from. ParseLogPos reads its axes through the loader, which comes back to ParseLogc
 * by way of DataTraits.
 */
#include "skin/values/ValueTypes.h"
#include "base/loader/ValueText.h"

namespace qvbase {

bool ParseFont(DataLoader& l, const std::string& path, kit::Font& out) {
    // The call repeats once with the node name "Font", which is not empty, so it goes no deeper.
    if (path.empty()) return ParseFont(l, TrailingIdentifier("kit::Font"), out);
    if (!l.GetChild(path)) return false;
    using kit::Font;
    bool any = false;
    // The |= runs every read whatever came before. Face must come before FaceName, so that the
    // name wins when a skin gives both.
    any |= l.ApplyValue<int>(path + ".Face", out, &Font::Face);
    any |= l.ApplyValue<int>(path + ".Height", out, &Font::Height);
    any |= l.ApplyValue<int>(path + ".Width", out, &Font::Width);
    any |= l.ApplyValue<bool>(path + ".Bold", out, &Font::Bold);
    any |= l.ApplyValue<bool>(path + ".Italic", out, &Font::Italic);
    any |= l.ApplyValue<bool>(path + ".Underline", out, &Font::Underline);
    any |= l.ApplyValue<bool>(path + ".Strikeout", out, &Font::Strikeout);
    any |= l.ApplyValue<bool>(path + ".NonAntiAliased", out, &Font::NonAntiAliased);
    any |= l.ApplyValue<bool>(path + ".TrueTypeOnly", out, &Font::TrueTypeOnly);
    any |= l.ApplyValue<kit::String>(path + ".FaceName", out, &Font::FaceName);
    return any;
}

bool ParseLogc(DataLoader& l, const std::string& key, kit::Ctrl::Logc& out) {
    int align, a, b;
    if (!ParseLogcText(l.GetValue(key), align, a, b)) return false;
    // The mask keeps the alignment within 0 to 3.
    out = kit::Ctrl::Logc(align & 3, a, b);
    return true;
}

bool ParseLogPos(DataLoader& l, const std::string& path, kit::Ctrl::LogPos& out) {
    using Logc = kit::Ctrl::Logc;
    if (path.empty()) return ParseLogPos(l, TrailingIdentifier("kit::Ctrl::LogPos"), out);
    if (!l.GetChild(path)) return false;
    // Both axes are read before the test; joining the calls with || would skip y once x was found.
    bool x = l.TryGet<Logc>(path + ".x", out.x);
    bool y = l.TryGet<Logc>(path + ".y", out.y);
    if (x || y) return true;
    kit::Rect r;
    // The right and bottom of r hold a width and a height here: "[1,2,3,4]" gives x as left 1,
    // size 3 and y as top 2, size 4.
    if (l.ParseRect(path, r)) {
        out.x = Logc(kit::Ctrl::LEFT, r.left, r.right);
        out.y = Logc(kit::Ctrl::TOP, r.top, r.bottom);
        return true;
    }
    kit::Point p;
    if (l.ParsePoint(path, p)) {
        out.x = Logc(kit::Ctrl::LEFT, p.x, 0);
        out.y = Logc(kit::Ctrl::TOP, p.y, 0);
        return true;
    }
    return false;
}

const kit::Font& DataTraits<kit::Font>::Default() {
    // Copied once, so a later change of the standard font does not alter this default.
    static const kit::Font f = kit::StdFont();
    return f;
}

const kit::Ctrl::Logc& DataTraits<kit::Ctrl::Logc>::Default() {
    static const kit::Ctrl::Logc v;
    return v;
}

const kit::Ctrl::LogPos& DataTraits<kit::Ctrl::LogPos>::Default() {
    static const kit::Ctrl::LogPos v;
    return v;
}

}  // namespace qvbase
