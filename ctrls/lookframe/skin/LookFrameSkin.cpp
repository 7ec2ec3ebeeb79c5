#include "ctrls/lookframe/skin/LookFrameSkin.h"

using ctrls::ActiveFrame;
using ctrls::AFrame;

SKIN_DEFINE_RECORD(AFrame, "ctrls::AFrame", skin::SelfField(&AFrame::look), SKIN_FIELD(AFrame, margin),
                   SKIN_FIELD(AFrame, edgepaint))
const AFrame& qvbase::DataTraits<AFrame>::Default() {
    static const AFrame frame;
    return frame;
}

SKIN_DEFINE_RECORD(ActiveFrame, "ctrls::ActiveFrame", SKIN_FIELD(ActiveFrame, look0), SKIN_FIELD(ActiveFrame, look1),
                   SKIN_FIELD(ActiveFrame, look2), SKIN_FIELD(ActiveFrame, look3), SKIN_FIELD(ActiveFrame, margin))
const ActiveFrame& qvbase::DataTraits<ActiveFrame>::Default() {
    static const ActiveFrame frame;
    return frame;
}

namespace ctrls {

namespace {
// The stored frame itself: every control loaded from one key path shares it.
kit::CtrlFrame* ReadFrame(qvbase::DataLoader& l, const std::string& keyPath) {
    return const_cast<AFrame*>(skin::FindReported<AFrame>(l, keyPath));
}
}  // namespace

void InstallSkinFrames() { skin::SetFrameReader(ReadFrame); }

}  // namespace ctrls
