#pragma once
// Property trees written as INFO text (the format of the settings and skin files) so that the
// property-tree reader gives back the same tree.
#include <boost/property_tree/ptree_fwd.hpp>
#include <string>

namespace qvbase {

// The tree as INFO text, four spaces of indentation per level. Names and values are quoted and
// escaped wherever the reader would otherwise read something else: blanks, braces, quotes,
// semicolons, backslashes, control characters, an empty text, a leading '#' (a directive line)
// and leading bytes of a byte-order mark. False, out untouched, when the tree nests deeper than
// kMaxInfoNesting (InfoShape.h): such a text would be refused when read.
bool WriteInfoText(const boost::property_tree::ptree& tree, std::string& out);

}  // namespace qvbase
