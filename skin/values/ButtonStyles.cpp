/*
 * Ties each member of the kit's button style to its skin key, in the order ParseRecord reads them.
 */
#include "skin/values/ButtonStyles.h"

namespace skin {

const RecordFields<kit::Button::Style>& ButtonStyleFields() {
    using S = kit::Button::Style;
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends.
    static const RecordFields<S> fields = {
        Field("look", &S::look),
        Field("monocolor", &S::monocolor),
        Field("textcolor", &S::textcolor),
        Field("pressoffset", &S::pressoffset),
        Field("focusmargin", &S::focusmargin),
        Field("overpaint", &S::overpaint),
        Field("font", &S::font),
        Field("ok", &S::ok),
        Field("cancel", &S::cancel),
        Field("exit", &S::exit),
        Field("transparent", &S::transparent),
        Field("align", &S::align),
        Field("valign", &S::valign),
    };
    return fields;
}

}  // namespace skin
