/*
 * Ties the members of the kit's scroll-bar and multi-button styles to their skin keys. Each
 * function builds its list once and returns the same one afterwards; ParseRecord walks it to fill
 * a style, and FieldKeys walks it to name the keys.
 */
#include "skin/values/FieldStyles.h"

namespace skin {

const RecordFields<kit::ScrollBar::Style>& ScrollBarStyleFields() {
    using S = kit::ScrollBar::Style;
    // The member's type picks the Field overload: vthumb is an array and reads vthumb0 to vthumb3
    // one by one, while up is a single member whose nested button style is read whole. A member
    // left out here would keep its default whatever the skin says.
    static const RecordFields<S> fields = {
        Field("barsize", &S::barsize),   Field("arrowsize", &S::arrowsize), Field("thumbmin", &S::thumbmin),
        Field("overthumb", &S::overthumb), Field("through", &S::through),
        Field("vupper", &S::vupper),     Field("vthumb", &S::vthumb),       Field("vlower", &S::vlower),
        Field("hupper", &S::hupper),     Field("hthumb", &S::hthumb),       Field("hlower", &S::hlower),
        Field("up", &S::up),             Field("down", &S::down),           Field("left", &S::left),
        Field("right", &S::right),       Field("up2", &S::up2),             Field("down2", &S::down2),
        Field("left2", &S::left2),       Field("right2", &S::right2),
        Field("isup2", &S::isup2),       Field("isdown2", &S::isdown2),     Field("isleft2", &S::isleft2),
        Field("isright2", &S::isright2),
    };
    return fields;
}

const RecordFields<kit::MultiButton::Style>& MultiButtonStyleFields() {
    using S = kit::MultiButton::Style;
    // Nine arrays of four and sixteen single members make 52 keys; the test holds that number, so
    // a new member changes both.
    static const RecordFields<S> fields = {
        Field("edge", &S::edge),           Field("activeedge", &S::activeedge),
        Field("look", &S::look),           Field("left", &S::left),
        Field("lmiddle", &S::lmiddle),     Field("right", &S::right),
        Field("rmiddle", &S::rmiddle),     Field("simple", &S::simple),
        Field("border", &S::border),       Field("trivial", &S::trivial),
        Field("trivialborder", &S::trivialborder), Field("monocolor", &S::monocolor),
        Field("text", &S::text),           Field("paper", &S::paper),
        Field("pressoffset", &S::pressoffset), Field("sep1", &S::sep1),
        Field("sep2", &S::sep2),           Field("sepm", &S::sepm),
        Field("stdwidth", &S::stdwidth),   Field("trivialsep", &S::trivialsep),
        Field("usetrivial", &S::usetrivial), Field("margin", &S::margin),
        Field("overpaint", &S::overpaint), Field("loff", &S::loff),
        Field("roff", &S::roff),
    };
    return fields;
}

}  // namespace skin
