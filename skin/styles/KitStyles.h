#pragma once
// The skin's readers of the kit's style records: buttons and their relatives, the text-entry
// family, bars, tabs and tool tips. Include this header wherever one of these records is read
// from the skin (Find, TryGet, Load); each record's keys are the names of its members.
#include <string>
#include "kit/ctrls/Button.h"
#include "kit/ctrls/EditField.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/ctrls/MultiButton.h"
#include "kit/ctrls/ScrollBar.h"
#include "kit/ctrls/SeparatorCtrl.h"
#include "kit/ctrls/SplitterFrame.h"
#include "kit/ctrls/Switch.h"
#include "kit/ctrls/TabCtrl.h"
#include "kit/ctrls/ToolBar.h"
#include "kit/ctrls/ToolTip.h"
#include "skin/values/RecordLoader.h"
#include "skin/values/ValueTypes.h"

// Declares the reader of a style record: Parse (the record-loader contract over Fields()),
// Default (what a fresh store entry starts from) and Fields (the one list of its keys).
#define SKIN_DECLARE_RECORD(Record)                                                   \
    template <>                                                                       \
    struct DataTraits<Record> {                                                       \
        static bool Parse(DataLoader& l, const std::string& path, Record& out);       \
        static const Record& Default();                                               \
        static const ::skin::RecordFields<Record>& Fields();                          \
    }

namespace qvbase {

SKIN_DECLARE_RECORD(kit::Button::Style);         // default StyleNormal
SKIN_DECLARE_RECORD(kit::ToolButton::Style);
SKIN_DECLARE_RECORD(kit::Switch::Style);
SKIN_DECLARE_RECORD(kit::SeparatorCtrl::Style);
SKIN_DECLARE_RECORD(kit::SplitterFrame::Style);
SKIN_DECLARE_RECORD(kit::EditField::Style);
SKIN_DECLARE_RECORD(kit::ScrollBar::Style);
SKIN_DECLARE_RECORD(kit::MultiButton::Style);    // default StyleFrame
SKIN_DECLARE_RECORD(kit::ToolBar::Style);
SKIN_DECLARE_RECORD(kit::MenuBar::Style);
SKIN_DECLARE_RECORD(kit::TabCtrl::Style);
SKIN_DECLARE_RECORD(kit::ToolTip::Style);

}  // namespace qvbase

// Defines Parse and Fields of a record declared with SKIN_DECLARE_RECORD; kitName names the
// node an empty path reads (its last identifier, "Style").
#define SKIN_DEFINE_RECORD(Record, kitName, ...)                                               \
    const ::skin::RecordFields<Record>& qvbase::DataTraits<Record>::Fields() {                 \
        static const ::skin::RecordFields<Record> fields = {__VA_ARGS__};                      \
        return fields;                                                                         \
    }                                                                                          \
    bool qvbase::DataTraits<Record>::Parse(DataLoader& l, const std::string& path, Record& out) { \
        return ::skin::ParseRecord(l, path, out, Fields(), kitName);                           \
    }
