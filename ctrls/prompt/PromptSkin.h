#pragma once
// Binding the prompt windows, the small windows and their buttons to their skin nodes.
#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/core/String.h"

namespace ctrls {

void BindPromptWindow(AnimateNcWindow& window, const kit::String& node);
void BindPromptButton(AnimatePicButton& button, const kit::String& node);
void BindFrameWindow(NcWindow& window, const kit::String& node);
void BindButton(kit::Button& button, const kit::String& node);

}  // namespace ctrls
