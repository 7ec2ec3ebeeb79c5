#include "ctrls/prompt/PromptSkin.h"
#include "ctrls/picbutton/skin/PicButtonSkin.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace ctrls {

// FIXME: the skin has no loaders for the custom-frame windows yet; until it has, a window
// keeps the frame style it was built with.
void BindPromptWindow(AnimateNcWindow&, const kit::String&) {}
void BindFrameWindow(NcWindow&, const kit::String&) {}

void BindPromptButton(AnimatePicButton& button, const kit::String& node) {
    skin::BindSkin<AnimatePicButton>(button, node);
}

}  // namespace ctrls

namespace ctrls {

void BindButton(kit::Button& button, const kit::String& node) { skin::BindSkin<kit::Button>(button, node); }

}  // namespace ctrls
