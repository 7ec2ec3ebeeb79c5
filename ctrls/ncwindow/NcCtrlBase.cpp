/*
 * Supplies the default frame style, built from the kit's face and text colours, and points a new
 * window at it until SetStyle gives another record.
 */
#include "ctrls/ncwindow/NcCtrlBase.h"
#include "kit/draw/SColor.h"

namespace ctrls {

namespace {
void InitNcStyle(NcCtrlBase::Style& s) {
    s.bg = s.bg_nofocus = kit::SColorFace();
    s.title_color = s.title_color_nofocus = kit::SColorText();
    s.title_shadow_color = kit::Null;
    s.title_pos = kit::LogPos(kit::Ctrl::PosLeft(5, 30000), kit::Ctrl::PosTop(5, 30000));
    s.font = kit::StdFont();
}
}  // namespace

const NcCtrlBase::Style& NcCtrlBase::StyleDefault() { return kit::ChStyleInstance<Style, InitNcStyle>(); }

NcCtrlBase::NcCtrlBase() : style(&StyleDefault()) {}

NcCtrlBase::~NcCtrlBase() = default;

}  // namespace ctrls
