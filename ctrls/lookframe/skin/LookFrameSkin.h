#pragma once
// The skin's readers of the look frames: a frame's look is its node's own value, with
// ".margin" and ".edgepaint" under it. Controls take stored frames from their ".frame0",
// ".frame1" ... keys once InstallSkinFrames has run.
#include "ctrls/lookframe/AFrame.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::AFrame);
SKIN_DECLARE_RECORD(ctrls::ActiveFrame);
}  // namespace qvbase

namespace ctrls {

// Lets every control loader install the frames of the skin (start-up, before the first
// window; later calls change nothing).
void InstallSkinFrames();

}  // namespace ctrls
