#include <gtest/gtest.h>
#include "ctrls/lookframe/skin/LookFrameSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

using qvbase::DataLoader;

TEST(LookFrameSkin, EveryKeyOfBothFrameRecords) {
    DataLoader l;
    skin::test::LoadSourceFile(l, "ctrls/lookframe/skin/testdata/all_keys.info");
    skin::test::ExpectEveryFieldRead<ctrls::AFrame>(l, "AFrameNode");
    skin::test::ExpectEveryFieldRead<ctrls::ActiveFrame>(l, "ActiveFrameNode");
}

TEST(LookFrameSkin, ControlsShareTheStoredFrames) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    ctrls::InstallSkinFrames();
    DataLoader l;
    skin::test::LoadText(l, R"(
nulllook { frame0 null { margin "[4,4,4,4]" } }
head { frame1 "#00000000[7,8,8,8]" }
nolook { frame0 "plain words" }
)");
    kit::Ctrl a, b;
    EXPECT_FALSE(l.Load("nulllook", a));  // frames do not count
    ASSERT_EQ(a.GetFrameCount(), 1);
    auto* f = dynamic_cast<ctrls::AFrame*>(&a.GetFrame(0));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->look.IsVoid());
    EXPECT_EQ(f->margin, kit::Rect(4, 4, 4, 4));
    l.Load("nulllook", b);
    EXPECT_EQ(&b.GetFrame(0), f);

    kit::Ctrl h;
    l.Load("head", h);
    ASSERT_EQ(h.GetFrameCount(), 2);
    auto* hf = dynamic_cast<ctrls::AFrame*>(&h.GetFrame(1));
    ASSERT_NE(hf, nullptr);
    EXPECT_EQ(hf->GetMargins(), kit::Rect(7, 8, 8, 8));

    kit::Ctrl n;  // a text that is no look, and nothing else: no frame
    l.Load("nolook", n);
    EXPECT_EQ(&n.GetFrame(0), &kit::NullFrame());
    skin::SetFrameReader(nullptr);
}

}  // namespace
