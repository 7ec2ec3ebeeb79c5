// Opens the example window and runs until it is closed.
#include "tests/kit_window/ExampleWindow.h"

int main() {
    kit::ExampleWindow win;
    win.Open();
    if (!win.IsOpen()) return 1;
    kit::Ctrl::EventLoop(&win);
    return 0;
}
