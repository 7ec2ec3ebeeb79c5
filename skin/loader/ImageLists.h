#pragma once
// The compiled-in image lists of the skin and the windows built on it.
#include "kit/image/Iml.h"

namespace skin {

// Where the lists take their pictures from: the build's picture unit installs a source
// before the first picture is asked for; without one every picture is empty.
using PictureSource = kit::Image (*)(const char* list, int index);
void SetPictureSource(PictureSource source);

// The pictures of the built-in skin; picture i is registered as "@" + name + ".png".
struct SkinDefault {
    static kit::Iml& Iml();
};

// The lobby's own icons.
struct AppImgs {
    static kit::Iml& Iml();
    static kit::Image Get(int i);
    static kit::Image portrait_main() { return Get(0); }
    static kit::Image addfriend() { return Get(4); }
    static kit::Image warn() { return Get(19); }
    static kit::Image information() { return Get(20); }
    static kit::Image feed3() { return Get(24); }
    static kit::Image main_icon32() { return Get(27); }
    static kit::Image main_icon16() { return Get(30); }
    static kit::Image navigateprogress() { return Get(33); }
};

// The pictures of the account export window.
struct AccountRes {
    static kit::Iml& Iml();
};

// Corner masks for rounded pictures (the red channel is the keep factor).
struct RoundRectImgs {
    static kit::Iml& Iml();
    static kit::Image r30() { return Iml().Get(0); }
    static kit::Image r50() { return Iml().Get(1); }
};

// Registers the four lists with the kit under their own names ("SkinDefault:close1").
void RegisterImageLists();

}  // namespace skin
