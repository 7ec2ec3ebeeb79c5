#include "ctrls/picbutton/skin/PicButtonSkin.h"

SKIN_DEFINE_CONTROL(ctrls::AnimatePicButton, kit::Button, "ctrls::AnimatePicButton")
