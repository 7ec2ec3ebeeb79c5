#pragma once
// The shape of an INFO text as the property-tree reader will see it, found without building
// the tree: how deep its blocks nest and whether a line holds a directive ("#include").

#include <string_view>

namespace qvbase {

// Deepest block nesting a settings or skin text may have: the reader's trees are built,
// flattened and torn down recursively, and a flattened key grows with its depth.
inline constexpr int kMaxInfoNesting = 100;

struct InfoShape {
    int depth = 0;           // deepest block nesting
    bool directive = false;  // some line is a directive
};

// Walks the text line by line with the reader's own rules for words, quoted texts (with their
// escapes and continuation lines), comments and braces, so a brace counts exactly when the
// reader would open a block with it. Malformed texts (which the reader refuses anyway) end
// the walk early.
InfoShape ScanInfoShape(std::string_view text);

}  // namespace qvbase
