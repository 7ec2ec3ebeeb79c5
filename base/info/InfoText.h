#pragma once
// INFO texts (the property-tree format of the settings and skin files) read and written safely:
// a text is checked before the reader gets it, and a tree is written so that the reader gives
// back the same tree.
#include <boost/property_tree/ptree_fwd.hpp>
#include <string>
#include <string_view>

namespace qvbase {

// Deepest block nesting a text may have: the reader's trees are built, flattened and torn down
// recursively, and a key's text grows with its depth.
inline constexpr int kMaxInfoNesting = 100;

// What the reader would make of a text's structure, found without building a tree.
struct InfoShape {
    bool directive = false;  // a line whose first character after blanks is '#' ("#include")
    int deepest = 0;         // the deepest block nesting reached before the text ends or breaks
};
InfoShape ScanInfoText(std::string_view text);

// True when the text holds no directive (a document never reads other files) and nests no
// deeper than kMaxInfoNesting.
bool IsAcceptableInfoText(std::string_view text);

// The tree as INFO text, four spaces of indentation per level. Names and values are quoted and
// escaped wherever the reader would otherwise read something else (blanks, braces, quotes, a
// leading '#', control characters, an empty name). False, out untouched, when the tree nests
// deeper than kMaxInfoNesting (the reader would refuse it).
bool WriteInfoText(const boost::property_tree::ptree& tree, std::string& out);

}  // namespace qvbase
