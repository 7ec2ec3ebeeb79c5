// Opens the control library's example window on the built-in skin and runs until it is closed.
#include "skin/builtin/SkinLoading.h"
#include "tests/ctrls_windows/ExampleWindow.h"

int main() {
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    ctrls::example::ExampleWindow win;
    win.Open();
    if (!win.IsOpen()) return 1;
    kit::Ctrl::EventLoop(&win);
    return 0;
}
