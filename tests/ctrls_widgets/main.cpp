// Opens the widget gallery and runs until it is closed.
//   --shot FILE   after two seconds, also shows the balloon and the fade, saves the screen
//                 around the window as a PNG and exits (for looking at it without a person)
#include <cstring>
#include "kit/core/TimeCallback.h"
#include "kit/image/PNGEncoder.h"
#include "tests/ctrls_widgets/WidgetsWindow.h"

int main(int argc, char** argv) {
    const char* shot = argc > 2 && !std::strcmp(argv[1], "--shot") ? argv[2] : nullptr;
    ctrls::gallery::WidgetsWindow win;
    win.Open();
    if (!win.IsOpen()) return 1;
    if (shot) {
        kit::SetTimeCallback(1500, [&] {
            win.ShowBalloon();
            win.ShowFade();
        });
        kit::SetTimeCallback(2200, [&] {
            kit::Rect r = win.GetScreenRect().Inflated(10);
            kit::PNGEncoder().SaveFile(shot, kit::CaptureScreen(r));
            win.Close();
        });
    }
    kit::Ctrl::EventLoop(&win);
    return 0;
}
