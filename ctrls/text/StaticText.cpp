#include "ctrls/text/StaticText.h"

namespace ctrls {

StaticText::StaticText() : style(&TextStyle::StyleDefault()) {}

void StaticText::SetStyle(const TextStyle* s) {
    style = s ? s : &TextStyle::StyleDefault();
    Refresh();
}

void StaticText::Paint(kit::Draw& w) {
    ink = IsShowEnabled() ? style->normal : style->disabled;
    kit::StaticText::Paint(w);
}

}  // namespace ctrls
