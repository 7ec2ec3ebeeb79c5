// Every control's position, flags and frames.
#include "skin/controls/KitControls.h"

namespace skin {

namespace {
FrameReader frameReader = nullptr;

// Frames 0 to 3 are always looked up; from 4 on they are taken up to the first missing one.
// They do not count for the loader's result.
void ApplyFrames(qvbase::DataLoader& l, const std::string& path, kit::Ctrl& c) {
    if (!frameReader) return;
    for (int i = 0;; ++i) {
        kit::CtrlFrame* frame = frameReader(l, path + ".frame" + std::to_string(i));
        if (frame) c.SetFrame(i, *frame);
        else if (i >= 4) break;
    }
}
}  // namespace

void SetFrameReader(FrameReader reader) { frameReader = reader; }
FrameReader GetFrameReader() { return frameReader; }

// The cached text first: an absent key costs no walk of the tree.
bool InvokeIf(qvbase::DataLoader& l, const std::string& keyPath) {
    const std::string* text = l.FindString(keyPath);
    return text && *text == "invoke" && l.HasValue(keyPath);
}

}  // namespace skin

using Logc = kit::Ctrl::Logc;
using LogPos = kit::Ctrl::LogPos;
using CtrlK = skin::KeysOf<kit::Ctrl>;

const skin::CtrlKeys<kit::Ctrl>& qvbase::DataTraits<kit::Ctrl>::Keys() {
    static const skin::CtrlKeys<kit::Ctrl> keys = {
        CtrlK::Value<LogPos>(".pos", [](kit::Ctrl& c, const LogPos& p) { c.SetPos(p); }),
        CtrlK::Value<Logc>(".posx", &kit::Ctrl::SetPosX),
        CtrlK::Value<Logc>(".posy", &kit::Ctrl::SetPosY),
        CtrlK::Value<bool>(".Transparent", &kit::Ctrl::Transparent),
        CtrlK::Value<bool>(".IgnoreMouse", &kit::Ctrl::IgnoreMouse),
        CtrlK::Value<bool>(".Show", [](kit::Ctrl& c, bool b) { c.Show(b); }),
        CtrlK::Invoke(".Hide", &kit::Ctrl::Hide),
    };
    return keys;
}

// The frames come after the keys and do not count.
bool qvbase::DataTraits<kit::Ctrl>::Apply(DataLoader& l, const std::string& path, kit::Ctrl& c) {
    const bool any = skin::ApplyControlKeys<kit::Ctrl>(l, path, c, Keys());
    skin::ApplyFrames(l, path, c);
    return any;
}

bool qvbase::DataTraits<kit::Ctrl>::Parse(DataLoader& l, const std::string& path, kit::Ctrl& c) {
    return skin::ParseControl<kit::Ctrl>(l, path, c, Keys(), "kit::Ctrl");
}
