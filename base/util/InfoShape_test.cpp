#include "base/util/InfoShape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InfoShape, CountsBracesAsTheReaderOpensThem) {
    struct Case {
        std::string text;
        int depth;
        bool directive;
    } cases[] = {
        {"a 1\n", 0, false},
        {"a { b { c 1 } }\n", 2, false},
        {"q \"{{{{\" ; {{{{\n", 0, false},               // braces in a quoted text and a comment
        {"k\"x {\n k\"y {\n }\n}\n", 2, false},          // a quote inside a bare name opens nothing
        {"\"key\" {\n \"k2\" { a 1 }\n}\n", 2, false},   // quoted names
        {"a \"x\\\"{\" {\n}\n", 1, false},               // an escaped quote inside a quoted text
        {"a \"x\" \\\n  \"{{\" {\n}\n", 1, false},       // a continued quoted text, then a block
        {"a{ {\n}\n", 1, false},                         // a brace inside a word is part of it
        {std::string("a b\0{ {\n", 8), 0, false},        // the reader stops at a NUL
        {"a 1 ; #include \"x\"\n", 0, false},
        {"a \"#x\"\n", 0, false},
        {"\f#include \"x\"\n", 0, true},                 // any white space before the '#'
        {"a {\n\v  #include \"x\"\n}\n", 1, true},
    };
    for (const Case& c : cases) {
        qvbase::InfoShape shape = qvbase::ScanInfoShape(c.text);
        EXPECT_EQ(shape.depth, c.depth) << c.text;
        EXPECT_EQ(shape.directive, c.directive) << c.text;
    }
}

}  // namespace
