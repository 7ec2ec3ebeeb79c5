#include "ctrls/slider/skin/SliderSkin.h"

using SliderStyle = ctrls::ImageSlider::Style;

SKIN_DEFINE_RECORD(SliderStyle, "ctrls::ImageSlider::Style", SKIN_FIELD(SliderStyle, bg),
                   SKIN_FIELD(SliderStyle, slider), SKIN_FIELD(SliderStyle, gap), SKIN_FIELD(SliderStyle, jumprange),
                   SKIN_FIELD(SliderStyle, jumpstart), SKIN_FIELD(SliderStyle, jumpend))
const SliderStyle& qvbase::DataTraits<SliderStyle>::Default() { return ctrls::ImageSlider::StyleDefault(); }

SKIN_DEFINE_CONTROL(ctrls::ImageSlider, kit::Ctrl, "ctrls::ImageSlider",
                    skin::KeysOf<ctrls::ImageSlider>::Self<SliderStyle>(
                        [](ctrls::ImageSlider& c, const SliderStyle& s) { c.SetStyle(&s); }))
