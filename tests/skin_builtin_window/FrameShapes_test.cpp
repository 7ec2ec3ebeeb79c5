// The window shapes of the built-in skin's frame pictures: the collapsed mask gives the
// rectangles of the whole one.
#include <gtest/gtest.h>
#include "ctrls/ncwindow/NcShape.h"
#include "ctrls/ncwindow/test/WholeMask.h"
#include "kit/draw/ChPaint.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/loader/SkinDataLoader.h"

namespace {

// A background may be stored as a plain image or as a LookWith that wraps one, and both give the
// image itself. A missing path or another kind of value gives an empty image, which the test
// rejects before it builds a mask.
kit::Image FramePicture(const std::string& path) {
    kit::Value look;
    if (!skin::GetSkinLoader()->TryGet<kit::Value>(path, look)) return kit::Image();
    if (look.Is<kit::Image>()) return look.To<kit::Image>();
    if (look.Is<kit::LookWith>()) return look.To<kit::LookWith>().img;
    return kit::Image();
}

}  // namespace

TEST(BuiltinFrameShapes, CollapsedMasksGiveTheWholeMasksRectangles) {
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    const char* const frames[] = {"search_window", "window_app", "window_login", "authcodewnd", "window_account",
                                  "window_outoftime", "window_registration", "window_tip", "window_tabpop",
                                  "window_settimer", "tipmessage_window", "window_config", "fixgame_wnd"};
    const kit::Size sizes[] = {{246, 27}, {246, 430}, {358, 248}, {800, 500}, {31, 29}};
    // Each pair is the lowest and highest alpha of a band: opaque only, everything visible, then
    // three bands that split 1 to 254 without gap or overlap.
    const int bands[][2] = {{255, 255}, {1, 255}, {170, 254}, {86, 169}, {1, 85}};
    for (const char* frame : frames) {
        kit::Image img = FramePicture(std::string(frame) + ".bg");
        ASSERT_FALSE(img.IsEmpty()) << frame;
        for (kit::Size sz : sizes) {
            // One mask per picture and size answers all five bands, so the queries must not
            // disturb each other.
            ctrls::FrameMask mask(img, sz);
            for (const auto& band : bands)
                EXPECT_EQ(mask.Rects(band[0], band[1]), ctrls::test::WholeMaskRects(img, sz, band[0], band[1]))
                    << frame << " at " << sz.cx << "x" << sz.cy << ", alpha " << band[0] << ".." << band[1];
        }
    }
    // The search pop-up's frame stretches alike lines: its mask does not grow with the pop-up.
    ctrls::FrameMask search(FramePicture("search_window.bg"), kit::Size(246, 430));
    // The limit is 246 * 430 / 20 = 5289 pixels, a twentieth of the pop-up's area.
    EXPECT_LT(search.PaintedSize().cx * search.PaintedSize().cy, 246 * 430 / 20);
}
