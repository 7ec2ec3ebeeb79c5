#include "kit/ctrl/HoldBack.h"
#include <gtest/gtest.h>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrl/test/Headless.h"
#include "tests/support/GLibPump.h"

namespace kit {
namespace {

// While held, the loop runs without the kit: callbacks and input wait, then go on in order; a
// window closed meanwhile hears nothing.
TEST(HoldBack, TheLoopRunsWithoutTheKitUntilTheHoldEnds) {
    test::UseHeadless();
    TopWindow win, other;
    test::Recorder r("r", White());
    win.SetRect(0, 0, 100, 100);
    win << r.SizePos();
    win.Open();
    other.SetRect(200, 0, 50, 50);
    other.Open();
    std::vector<std::string> ran;
    {
        HoldBack hold;
        PostCallback([&] { ran.push_back("posted"); });
        SetTimeCallback(0, [&] { ran.push_back("timed"); });
        test::Click(win, Point(10, 10));
        EXPECT_TRUE(test::HostOf(win).SendKey('x'));  // taken, to be handed on later
        test::HostOf(other).SendCloseRequest();
        other.Close();
        testsupport::RunLoopPasses(20);
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(test::TakeLog(r.log), "");
        HoldBack nested;
    }
    EXPECT_FALSE(HoldBack::Active());
    EXPECT_TRUE(testsupport::RunLoopUntil([&] { return ran.size() == 2 && r.log.size() >= 2; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "timed"}));
    std::string log = test::TakeLog(r.log);
    EXPECT_NE(log.find("down 10,10"), std::string::npos) << log;
    EXPECT_LT(log.find("down 10,10"), log.find("up 10,10")) << log;
    win.Close();
}

}  // namespace
}  // namespace kit
