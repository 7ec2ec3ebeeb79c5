// The lobby program.
#include "kit/core/App.h"
#include "lobby/client/AppMain.h"

int main(int argc, char** argv) {
    kit::SetCommandLine(argc, argv);
    return lobby::WinMain();
}
