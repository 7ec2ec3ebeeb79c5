#include "ctrls/list/skin/ListSkin.h"

// ".CellSize" comes after ".LineMode": a node with both ends with the given cell size.
using ListK = skin::KeysOf<ctrls::ListView>;
SKIN_DEFINE_CONTROL(ctrls::ListView, kit::Ctrl, "ctrls::ListView",
                    ListK::Value<bool>(".AutoMakeVisible", &ctrls::ListView::AutoMakeVisible),
                    ListK::Invoke(".LineMode", &ctrls::ListView::LineMode),
                    ListK::Value<bool>(".EmptyEndPage", &ctrls::ListView::EmptyEndPage),
                    ListK::Value<kit::Size>(".CellSize", [](ctrls::ListView& v, kit::Size s) { v.CellSize(s); }),
                    ListK::Value<kit::Size>(".CellSpace", [](ctrls::ListView& v, kit::Size s) { v.CellSpace(s); }))
