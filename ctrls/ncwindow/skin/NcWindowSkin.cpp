#include "ctrls/ncwindow/skin/NcWindowSkin.h"

using FrameStyle = ctrls::NcCtrlBase::Style;

// The keys in reading order (not the record's): the flags and looks first, the title last.
SKIN_DEFINE_RECORD(FrameStyle, "ctrls::NcCtrlBase::Style",
                   SKIN_FIELD(FrameStyle, has_nc), SKIN_FIELD(FrameStyle, can_drag), SKIN_FIELD(FrameStyle, shadow),
                   SKIN_FIELD(FrameStyle, bg), SKIN_FIELD(FrameStyle, bg_nofocus), SKIN_FIELD(FrameStyle, mask),
                   SKIN_FIELD(FrameStyle, title_height), SKIN_FIELD(FrameStyle, size_grip),
                   SKIN_FIELD(FrameStyle, borders), SKIN_FIELD(FrameStyle, logo), SKIN_FIELD(FrameStyle, logo_nofocus),
                   SKIN_FIELD(FrameStyle, logo_pos), SKIN_FIELD(FrameStyle, title_color),
                   SKIN_FIELD(FrameStyle, title_color_nofocus), SKIN_FIELD(FrameStyle, title_pos),
                   SKIN_FIELD(FrameStyle, title_shadow), SKIN_FIELD(FrameStyle, title_shadow_color),
                   SKIN_FIELD(FrameStyle, font), SKIN_FIELD(FrameStyle, displaytype))
const FrameStyle& qvbase::DataTraits<FrameStyle>::Default() { return ctrls::NcCtrlBase::StyleDefault(); }

// The frame style at the node itself, handed to the window's own SetStyle.
SKIN_DEFINE_CONTROL(ctrls::NcCtrlBase, void, "ctrls::NcCtrlBase",
                    skin::KeysOf<ctrls::NcCtrlBase>::Self<FrameStyle>(
                        [](ctrls::NcCtrlBase& w, const FrameStyle& s) { w.SetStyle(&s); }))

// The window's control keys, then its caption buttons; the frame style is the frame-style
// loader's (bound after this one).
using NcK = skin::KeysOf<ctrls::NcWindow>;
SKIN_DEFINE_CONTROL(ctrls::NcWindow, kit::Ctrl, "ctrls::NcWindow",
                    NcK::Part<kit::Button>(".minbox", &ctrls::NcWindow::minbox),
                    NcK::Part<kit::Button>(".maxbox", &ctrls::NcWindow::maxbox),
                    NcK::Part<kit::Button>(".restorebox", &ctrls::NcWindow::restorebox),
                    NcK::Part<kit::Button>(".closebox", &ctrls::NcWindow::closebox))

using AnimK = skin::KeysOf<ctrls::AnimateNcWindow>;
SKIN_DEFINE_CONTROL(ctrls::AnimateNcWindow, kit::Ctrl, "ctrls::AnimateNcWindow",
                    AnimK::Part<ctrls::AnimatePicButton>(".minbox", &ctrls::AnimateNcWindow::minbox),
                    AnimK::Part<ctrls::AnimatePicButton>(".maxbox", &ctrls::AnimateNcWindow::maxbox),
                    AnimK::Part<ctrls::AnimatePicButton>(".restorebox", &ctrls::AnimateNcWindow::restorebox),
                    AnimK::Part<ctrls::AnimatePicButton>(".closebox", &ctrls::AnimateNcWindow::closebox))
