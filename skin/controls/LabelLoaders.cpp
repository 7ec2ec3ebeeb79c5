// Labels, panels, push buttons, buttons and switches.
#include "skin/controls/KitControls.h"

using TextK = skin::KeysOf<kit::StaticText>;
// Font, ink and alignment go straight to the setters as typed values, while ".SetText" passes
// through a lambda that takes the text as a C string. The dot and the exact spelling belong to the
// key: the font row is ".font" although the setter is SetFont.
SKIN_DEFINE_CONTROL(kit::StaticText, kit::Ctrl, "kit::StaticText",
                    TextK::Value<kit::Font>(".font", &kit::StaticText::SetFont),
                    TextK::Value<kit::Color>(".SetInk", &kit::StaticText::SetInk),
                    TextK::Value<int>(".SetAlign", &kit::StaticText::SetAlign),
                    TextK::Text(".SetText", [](kit::StaticText& c, const char* t) { c.SetText(t); }))

// The colour comes second, so a node with both ends with the plain colour.
using RectK = skin::KeysOf<kit::StaticRect>;
SKIN_DEFINE_CONTROL(kit::StaticRect, kit::Ctrl, "kit::StaticRect",
                    RectK::Value<kit::Value>(".Background",
                                             [](kit::StaticRect& c, const kit::Value& v) {
                                                 // A background equal to the one the rectangle
                                                 // already holds makes no Background call. The
                                                 // ".Color" row has no such test and passes its value
                                                 // on whenever it runs.
                                                 if (!(c.GetBackground() == v)) c.Background(v);
                                             }),
                    RectK::Value<kit::Color>(".Color", [](kit::StaticRect& c, kit::Color v) { c.Color(v); }))

using PusherK = skin::KeysOf<kit::Pusher>;
// kit::Button names this class as its base and has no font or label row of its own, so check
// buttons too when these rows change.
SKIN_DEFINE_CONTROL(kit::Pusher, kit::Ctrl, "kit::Pusher",
                    PusherK::Value<kit::Font>(".font", &kit::Pusher::SetFont),
                    PusherK::Text(".SetLabel", [](kit::Pusher& c, const char* t) { c.SetLabel(t); }))

// The node's own style first; an invoked style key replaces it, a later one an earlier one;
// ".Normal" after a role keeps the role's image.
using ButtonK = skin::KeysOf<kit::Button>;
// Row order matters: a node with both ".EdgeStyle" and ".ScrollStyle" ends with the scroll style,
// whose row comes later. New style rows therefore belong after the Self row, and ".Normal" has to
// stay below ".Ok", ".Cancel" and ".Exit".
SKIN_DEFINE_CONTROL(kit::Button, kit::Pusher, "kit::Button",
                    ButtonK::Self<kit::Button::Style>(&kit::Button::SetStyle),
                    ButtonK::Value<kit::Image>(".SetImage", &kit::Button::SetImage),
                    ButtonK::Value<kit::Image>(".SetMonoImage", &kit::Button::SetMonoImage),
                    ButtonK::Invoke(".AutoStyle", &kit::Button::AutoStyle),
                    ButtonK::Invoke(".NormalStyle", &kit::Button::NormalStyle),
                    ButtonK::Invoke(".EdgeStyle", &kit::Button::EdgeStyle),
                    ButtonK::Invoke(".LeftEdgeStyle", &kit::Button::LeftEdgeStyle),
                    ButtonK::Invoke(".ScrollStyle", &kit::Button::ScrollStyle),
                    ButtonK::Invoke(".Ok", [](kit::Button& b) { b.Ok(); }),
                    ButtonK::Invoke(".Cancel", [](kit::Button& b) { b.Cancel(); }),
                    ButtonK::Invoke(".Exit", [](kit::Button& b) { b.Exit(); }),
                    ButtonK::Invoke(".Normal", [](kit::Button& b) { b.Normal(); }))

// The switch reads ".SetFont", not ".font".
using SwitchK = skin::KeysOf<kit::Switch>;
SKIN_DEFINE_CONTROL(kit::Switch, kit::Ctrl, "kit::Switch",
                    SwitchK::Self<kit::Switch::Style>(&kit::Switch::SetStyle),
                    SwitchK::Value<kit::Font>(".SetFont", &kit::Switch::SetFont))
