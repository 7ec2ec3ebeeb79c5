// Opens the control library's example window and runs until it is closed.
#include "tests/ctrls_windows/ExampleWindow.h"

int main() {
    ctrls::example::ExampleWindow win;
    win.Open();
    if (!win.IsOpen()) return 1;
    kit::Ctrl::EventLoop(&win);
    return 0;
}
