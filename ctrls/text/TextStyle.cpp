#include "ctrls/text/TextStyle.h"
#include "kit/draw/SColor.h"

namespace ctrls {

namespace {
void InitTextStyle(TextStyle& s) {
    s.normal = kit::SColorText();
    s.disabled = kit::SColorDisabled();
}
}  // namespace

const TextStyle& TextStyle::StyleDefault() { return kit::ChStyleInstance<TextStyle, InitTextStyle>(); }

}  // namespace ctrls
