/*
 * Runs the shared move, size and maximise check without starting a window manager.
 */
#include <gtest/gtest.h>
#include "tests/ctrls_windows/MoveSizeCheck.h"

using namespace kit;

TEST(NcWindowDisplay, MovesSizesAndMaximisesWithoutAWindowManager) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    ctrls::test::MoveSizeMaximize(x);
}
