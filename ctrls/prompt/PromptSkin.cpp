#include "ctrls/prompt/PromptSkin.h"
#include "ctrls/ncwindow/skin/NcWindowSkin.h"
#include "ctrls/picbutton/skin/PicButtonSkin.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace ctrls {

void BindPromptWindow(AnimateNcWindow& window, const kit::String& node) {
    skin::BindSkin<AnimateNcWindow>(window, node);
}
void BindFrameWindow(NcWindow& window, const kit::String& node) { skin::BindSkin<NcWindow>(window, node); }

void BindPromptButton(AnimatePicButton& button, const kit::String& node) {
    skin::BindSkin<AnimatePicButton>(button, node);
}

void BindButton(kit::Button& button, const kit::String& node) { skin::BindSkin<kit::Button>(button, node); }

}  // namespace ctrls
