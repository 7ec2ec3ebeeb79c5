// A window manager changes the desktop for the rest of a process: these run in their own.
#include <gtest/gtest.h>
#include "tests/ctrls_windows/MoveSizeCheck.h"
#include "tests/ctrls_windows/WindowManager.h"

using namespace kit;

TEST(NcWindowDisplay, MovesSizesAndMaximisesUnderAWindowManager) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    ctrls::test::WindowManager wm;
    ASSERT_TRUE(wm.WaitReady(*x)) << "openbox did not start";
    ctrls::test::MoveSizeMaximize(x);
}
