// Direct readers of the scalar value texts of a skin: flags, numbers, sizes, colours,
// pictures with hot spots and looks.
#include <sstream>
#include <boost/lexical_cast/try_lexical_convert.hpp>
#include "base/loader/DataLoader.h"
#include "base/loader/ValueText.h"
#include "kit/draw/ChPaint.h"
#include "kit/image/ImageOps.h"

namespace qvbase {

namespace {

// Guards a value whose text names another value ("a" is "b", "b" is "a").
constexpr int kMaxImageNameDepth = 16;

// The node's text when it has a non-empty one, else the key itself (a literal).
std::string TextOrKey(const DataLoader& l, const std::string& key) {
    std::string text = l.GetValue(key);
    return text.empty() ? key : text;
}

// The non-empty text of the node at key (or at fallback when key is empty).
bool NonEmptyText(const DataLoader& l, const std::string& key, const char* fallback, std::string& text) {
    return l.GetValue(key.empty() ? std::string(fallback) : key, text) && !text.empty();
}

}  // namespace

// Matches exactly, so "True" and an empty text both fail. An empty key reads the node "bool".
bool DataLoader::ParseBool(const std::string& key, bool& out) {
    std::string text;
    if (!NonEmptyText(*this, key, "bool", text)) return false;
    if (text == "true") out = true;
    else if (text == "false") out = false;
    else return false;
    return true;
}

// Unlike its neighbours it accepts an empty text: a node holding "" yields an empty string and
// true.
bool DataLoader::ParseString(const std::string& key, kit::String& out) {
    std::string text;
    if (!GetValue(key.empty() ? std::string("String") : key, text)) return false;
    out = text;
    return true;
}

bool DataLoader::ParseSize(const std::string& key, kit::Size& out) {
    std::string text;
    int v[2];
    // ReadInts tells how many numbers it stored, so v is read only once both slots are filled:
    // "[1]" stops here, "[3,4]" gives 3 and 4.
    if (!NonEmptyText(*this, key, "Size", text) || ReadInts(text, v, 2) < 2) return false;
    out = kit::Size(v[0], v[1]);
    return true;
}

bool DataLoader::ParsePoint(const std::string& key, kit::Point& out) {
    std::string text;
    int v[2];
    if (!NonEmptyText(*this, key, "Point", text) || ReadInts(text, v, 2) < 2) return false;
    out = kit::Point(v[0], v[1]);
    return true;
}

bool DataLoader::ParseRect(const std::string& key, kit::Rect& out) {
    std::string text;
    int v[4];
    if (!NonEmptyText(*this, key, "Rect", text) || ReadInts(text, v, 4) < 4) return false;
    out = kit::Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool DataLoader::ParseInt(const std::string& key, int& out) {
    std::string text;
    int v;
    // The whole text must convert, so " 5", "1.5" and "0x10" fail while "+7" gives 7. The local v
    // keeps a failed conversion away from out.
    if (!GetValue(key, text) || !boost::conversion::try_lexical_convert(text, v)) return false;
    out = v;
    return true;
}

bool DataLoader::ParseByte(const std::string& key, unsigned char& out) {
    std::string text;
    // The one character is taken as its code, not as a number: "A" gives 65, while "12" fails on
    // its length.
    if (!GetValue(key, text) || text.size() != 1) return false;
    out = static_cast<unsigned char>(text[0]);
    return true;
}

bool DataLoader::ParseColor(const std::string& key, kit::Color& out) {
    std::string text = TextOrKey(*this, key);
    size_t ats = text.find_first_not_of('@');
    // A text of nothing but '@' would leave npos here, and substr throws on that; the end position
    // yields an empty text instead.
    if (ats == std::string::npos) ats = text.size();
    kit::Color c;
    if (!ParseColorText(text.substr(ats), c)) return false;
    // A leading '@' switches colorizing off for this text: "@#102030" has ats 1 and stays as
    // parsed. The companion flag is looked up last, only when a colorizer is set, and GetBool
    // keeps its answer until the caches are reset.
    if (ats == 0 && colorizeColor && !GetBool(key + "-nocolorize")) c = colorizeColor(c);
    out = c;
    return true;
}

bool DataLoader::LoadPicture(const std::string& name, kit::Image& out) {
    std::ostringstream bytes;
    if (!LoadSource(name, bytes)) return false;
    kit::Image img = DecodePicture(bytes.str());
    // Bytes that decode to nothing count as a failure, so out keeps its old picture.
    if (img.IsEmpty()) return false;
    out = img;
    return true;
}

bool DataLoader::ParseImage(const std::string& key, kit::Image& out) { return ParseImageAt(key, out, 0); }

// Reads key first as a literal ("#..." is a solid colour, "@..." a named picture) and only
// otherwise as the path of a node. Depth grows only when a bare value is retried as a key.
bool DataLoader::ParseImageAt(const std::string& key, kit::Image& out, int depth) {
    const std::string& t = key;
    if (t.empty() || depth > kMaxImageNameDepth) return false;
    std::string f = t;
    int spots[4];
    int nspots = 0;
    size_t bracket = t.find('[');
    if (bracket != std::string::npos && bracket > 0) {
        f = t.substr(0, bracket);
        nspots = ReadInts(std::string_view(t).substr(bracket), spots, 4);
        // Spots count only in pairs: one number is dropped and three become two. Slots of spots
        // from nspots on must not be read, as they may be unset.
        if (nspots < 2) nspots = 0;
        else if (nspots < 4) nspots = 2;
    }
    if (f[0] == '#') {
        kit::RGBA argb;
        if (!ParseArgbText(f, argb)) return false;
        return MakeSolidImage(argb, spots, nspots, out);
    }
    if (f[0] == '@') {
        if (nspots) {
            // With spots the picture comes from the store, and the spots go on a copy, so the
            // shared entry keeps its own. An empty picture still answers true.
            kit::Image named = GetImage(f);
            out = nspots == 4 ? kit::WithHotSpots(named, spots[0], spots[1], spots[2], spots[3])
                              : kit::WithHotSpot(named, spots[0], spots[1]);
            return true;
        }
        // Loading the store entry "@name" itself arrives here, so this reads the source rather
        // than asking GetImage for the entry being loaded.
        return LoadPicture(f.substr(1), out);
    }
    std::string v;
    if (!GetValue(t, v) || v.empty()) return false;
    if (v[0] == '@') {
        kit::Image named = GetImage(v);
        if (named.IsEmpty()) return false;
        out = named;
        return true;
    }
    kit::Image named = GetImage("@" + v);
    // A value that names no picture is tried as a key in its own right. A node holding
    // "#00000000[7,8,8,8]" finds no picture "@#00000000" and becomes a solid image on the second
    // round. The inner call does its own colorizing. A value equal to its key stops at once, and
    // longer cycles stop at the depth limit.
    if (named.IsEmpty()) return v != t && ParseImageAt(v, out, depth + 1);
    if (colorizeImage && !GetBool(t + "-nocolorize")) named = colorizeImage(named);
    out = named;
    return true;
}

bool DataLoader::ParseValue(const std::string& key, kit::Value& out) {
    std::string text = TextOrKey(*this, key);
    if (text.empty()) return false;
    if (text == "null") {
        out = kit::Value();
        return true;
    }
    kit::Value v;
    bool found = false;
    kit::Color c;
    if (text[0] == '#' && ParseColor(key, c)) {
        v = c;
        found = true;
    }
    kit::Image img;
    // Tried even after a colour was found, and the picture wins when both parse. ParseImage gets
    // the key, not the text, because it looks up the node itself.
    if (ParseImage(key, img)) {
        v = kit::Value::Make(img);
        found = true;
    }
    if (!found) return false;
    kit::Image over;
    // TryGet goes through the image store, so this member may use references, and its result is
    // cached.
    if (TryGet<kit::Image>(key + ".with", over))
        v = kit::ChLookWith(v, over, kit::Point(0, 0));
    out = v;
    return true;
}

}  // namespace qvbase
