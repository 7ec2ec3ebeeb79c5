#pragma once
// The URL-fed image control's own pictures: the frame ("pic0"), the frame under the mouse
// ("pic1") and the placeholders ("waiting", "waiting2" for rounded portraits).
#include "kit/image/Iml.h"

namespace ctrls {

struct PicFrameImgs {
    enum { PIC0, PIC1, WAITING, WAITING2 };
    // Built once on first use.
    static kit::Iml& Get();
    static kit::Image Get(int i) { return Get().Get(i); }
    static kit::Image Get(const kit::String& name) { return Get().Get(name); }
    static int Find(const kit::String& name) { return Get().Find(name); }
    static void Set(int i, const kit::Image& img) { Get().Set(i, img); }
    static void Set(const kit::String& name, const kit::Image& img) { Get().Add(name, img); }
    // Enters the list in the kit's registry as "PicFrameImgs".
    static void Register();
};

}  // namespace ctrls
