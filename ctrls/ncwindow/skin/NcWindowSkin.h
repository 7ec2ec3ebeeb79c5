#pragma once
// The skin's readers of the custom-frame windows: the frame style record, the frame-style
// loader of a window, and the loaders of the two window classes (their control keys and their
// caption buttons ".minbox", ".maxbox", ".restorebox", ".closebox", each loaded as a whole
// button). Binding either window class records its own loader, then its frame-style loader.
#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/picbutton/skin/PicButtonSkin.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::NcCtrlBase::Style);
SKIN_DECLARE_CONTROL(ctrls::NcCtrlBase);
SKIN_DECLARE_CONTROL(ctrls::NcWindow);
SKIN_DECLARE_CONTROL(ctrls::AnimateNcWindow);
}  // namespace qvbase

namespace skin {
template <>
struct BindForm<ctrls::NcWindow> {
    static void Bind(kit::Ctrl& c, const std::string& name) { BindWindow<ctrls::NcWindow, ctrls::NcCtrlBase>(c, name); }
};
template <>
struct BindForm<ctrls::AnimateNcWindow> {
    static void Bind(kit::Ctrl& c, const std::string& name) {
        BindWindow<ctrls::AnimateNcWindow, ctrls::NcCtrlBase>(c, name);
    }
};
}  // namespace skin
