// The caption's flight to the notification area and back, with the tests' tray (tests/tray_host)
// holding a real icon: once the flight ends, the icon's slot shows the icon as before.
#include <gtest/gtest.h>
// The display helpers before kit's headers: their X11 Display must not meet kit::Display.
#include "tests/support/XDisplay.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/image/ImageOps.h"
#include "kit/image/PNGEncoder.h"
#include "kit/tray/TrayIcon.h"
#include "skin/tray/CaptionFlight.h"
#include "skin/tray/TrayAnimation.h"
#include "tests/support/TrayHost.h"

namespace {

using kit::Rect;
using namespace kit::test;

// The real desktop with its window animation on.
class AnimatingDesktop : public skin::TrayDesktop {
public:
    bool IsAnimationOn() const override { return true; }
};

// Pixels of the slot that differ from before.
int Changed(const testsupport::XPixels& before, const testsupport::XPixels& after) {
    if (before.rgb.size() != after.rgb.size()) return int(before.rgb.size());
    int changed = 0;
    for (size_t i = 0; i < before.rgb.size(); ++i) changed += before.rgb[i] != after.rgb[i];
    return changed;
}

void SaveShot(const Rect& r, const char* name) {
    if (const char* out = std::getenv("LOBBY_BINARY_DIR"))
        kit::PNGEncoder().SaveFile(std::string(out) + "/" + name, kit::CaptureScreen(r));
}

TEST(TrayFlight, TheIconsSlotShowsTheIconAgainOnceTheFlightEnds) {
    SKIP_WITHOUT_DISPLAY();
    XDisplay x;
    testsupport::TrayHost tray;
    ASSERT_TRUE(WaitFor([&] { return tray.Ready(); }, 20000)) << "the tray host did not start";
    kit::TrayIcon icon;
    icon.Icon(kit::CreateImage(kit::Size(16, 16), kit::Color(200, 0, 0))).Tip("tray flight");
    icon.Show();
    Rect slot;
    ASSERT_TRUE(WaitFor([&] { return icon.GetIconRect(slot) && slot.Width() > 1 && slot.left >= 0; }, 20000));
    AnimatingDesktop desktop;
    skin::SetTrayDesktop(&desktop);
    kit::TopWindow w;
    w.SetRect(300, 300, 240, 120);
    w.Open();
    ASSERT_TRUE(WaitFor([&] { return w.IsShown(); }));
    Settle(*x);
    const testsupport::XPixels before = testsupport::ReadXScreen(*x, slot.left, slot.top, slot.Width(), slot.Height());
    ASSERT_FALSE(before.Empty());

    for (int way = 0; way < 2; ++way) {
        if (way == 0) EXPECT_EQ(skin::HideToTray(w, &icon), 1);
        else skin::ShowFromTray(w, &icon);
        EXPECT_TRUE(skin::CaptionFlight::Get().IsFlying());
        ASSERT_TRUE(WaitFor([] { return !skin::CaptionFlight::Get().IsFlying(); }, 5000));
        Settle(*x);
        testsupport::XPixels after;
        // The tray repaints what the flight covered: the slot is as before within a moment.
        bool same = WaitFor([&] {
            after = testsupport::ReadXScreen(*x, slot.left, slot.top, slot.Width(), slot.Height());
            return Changed(before, after) == 0;
        }, 2000);
        SaveShot(Rect(0, 0, 120, 40), way == 0 ? "tray_flight_hidden.png" : "tray_flight_shown.png");
        EXPECT_TRUE(same) << (way == 0 ? "to the tray: " : "from the tray: ") << Changed(before, after)
                          << " pixels of the icon's slot " << slot.left << "," << slot.top << "," << slot.right << "," << slot.bottom << " still show the flight";
    }
    skin::SetTrayDesktop(nullptr);
    w.Close();
}

}  // namespace
