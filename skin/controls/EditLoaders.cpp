// Edit fields, edit strings, the tree control and the drop-choice edit box.
#include "skin/controls/KitControls.h"

// The text is set before the options that act on it.
using EditK = skin::KeysOf<kit::EditField>;
// The keys of kit::Ctrl run first at the same node, then these in list order. Self reads the node
// as a style record. A key whose value is absent or does not read as its type is skipped without
// failing the rest: with SetText "secret" and MaxChars abc, the text is set, the limit stays and
// the load still answers true.
SKIN_DEFINE_CONTROL(kit::EditField, kit::Ctrl, "kit::EditField",
                    EditK::Self<kit::EditField::Style>(&kit::EditField::SetStyle),
                    EditK::Value<kit::String>(".SetText", [](kit::EditField& e, const kit::String& t) { e.SetText(t); }),
                    EditK::Value<bool>(".Password", &kit::EditField::Password),
                    EditK::Value<bool>(".AutoFormat", &kit::EditField::AutoFormat),
                    EditK::Value<unsigned char>(".SetCharset", &kit::EditField::SetCharset),
                    EditK::Value<kit::Font>(".SetFont", &kit::EditField::SetFont),
                    EditK::Value<bool>(".ClickSelect", &kit::EditField::ClickSelect),
                    EditK::Value<bool>(".InitCaps", &kit::EditField::InitCaps),
                    EditK::Value<int>(".MaxChars", &kit::EditField::MaxChars),
                    EditK::Value<int>(".AutoSize", &kit::EditField::AutoSize),
                    // The control is transparent whatever the flag says.
                    EditK::Value<bool>(".NoBackground",
                                       [](kit::EditField& e, bool b) {
                                           e.NoBackground(b);
                                           // This comes after the base class's ".Transparent", so
                                           // a node holding both Transparent false and
                                           // NoBackground ends up transparent.
                                           e.Transparent();
                                       }),
                    EditK::Value<bool>(".AlignRight", &kit::EditField::AlignRight))

using StringK = skin::KeysOf<kit::EditString>;
// The edit field's keys, and through them the control's, apply before these two, so one node can
// carry SetFont and MaxLen together. The drop-choice box loads its edit part through this loader.
SKIN_DEFINE_CONTROL(kit::EditString, kit::EditField, "kit::EditString",
                    StringK::Value<int>(".MaxLen", &kit::EditString::MaxLen),
                    StringK::Value<bool>(".NotNull", &kit::EditString::NotNull))

// ".NoPopUpEx" comes after ".PopUpEx" and wins.
using TreeK = skin::KeysOf<kit::TreeCtrl>;
// An inherited ".PopUpEx" value applies, but an inherited ".NoPopUpEx" does not, because an Invoke
// key must stand in the node itself. A derived node that wants it has to repeat it.
SKIN_DEFINE_CONTROL(kit::TreeCtrl, kit::Ctrl, "kit::TreeCtrl",
                    TreeK::Value<int>(".LeftMargin", &kit::TreeCtrl::LeftMargin),
                    TreeK::Value<bool>(".NoBranch", &kit::TreeCtrl::NoBranch),
                    TreeK::Value<bool>(".NoFocus", &kit::TreeCtrl::NoFocus),
                    TreeK::Value<bool>(".WholeLineSelection", &kit::TreeCtrl::WholeLineSelection),
                    TreeK::Value<bool>(".NoDnDInsert", &kit::TreeCtrl::NoDnDInsert),
                    TreeK::Value<bool>(".NoDnDAutoOpen", &kit::TreeCtrl::NoDnDAutoOpen),
                    TreeK::Value<bool>(".NoCursor",
                                       [](kit::TreeCtrl& t, bool b) {
                                           t.NoCursor(b);
                                           // Switching the option on also drops the cursor the
                                           // tree already has; with false nothing is dropped.
                                           if (b) t.KillCursor();
                                       }),
                    TreeK::Value<bool>(".NoRoot", &kit::TreeCtrl::NoRoot),
                    TreeK::Value<int>(".LevelCx", &kit::TreeCtrl::LevelCx),
                    TreeK::Value<bool>(".MultiSelect", &kit::TreeCtrl::MultiSelect),
                    TreeK::Value<bool>(".NoBackground",
                                       [](kit::TreeCtrl& t, bool b) {
                                           t.NoBackground(b);
                                           // As for the edit field, the key's presence is enough
                                           // to make the tree transparent: NoBackground false does
                                           // so too.
                                           t.Transparent();
                                       }),
                    TreeK::Value<bool>(".PopUpEx", &kit::TreeCtrl::PopUpEx),
                    TreeK::Invoke(".NoPopUpEx", &kit::TreeCtrl::NoPopUpEx),
                    TreeK::Value<bool>(".MouseMoveCursor", &kit::TreeCtrl::MouseMoveCursor),
                    TreeK::Value<bool>(".Accel", &kit::TreeCtrl::Accel))
