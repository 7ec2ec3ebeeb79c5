#include "base/info/InfoText.h"

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace pt = boost::property_tree;
using qvbase::kMaxInfoNesting;

int TreeDepth(const pt::ptree& node) {
    int deepest = 0;
    for (const auto& entry : node)
        if (!entry.second.empty()) deepest = std::max(deepest, 1 + TreeDepth(entry.second));
    return deepest;
}

std::string Nested(int levels, const std::string& name) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += name + " {\n";
    text += "leaf 1\n";
    for (int i = 0; i < levels; ++i) text += "}\n";
    return text;
}

// The scanner's depth is the reader's, whatever shape the names and blocks take.
TEST(InfoText, ScanFindsTheNestingTheReaderBuilds) {
    struct Case {
        const char* name;
        std::string text;
        int depth;
    } cases[] = {
        {"flat", "a 1\nb \"two words\"\n", 0},
        {"block on the next line", "a\n{\n  b 1\n}\n", 1},
        {"key, value, block", "a 1 { b { c 2 } }\n", 2},
        {"quoted names", Nested(5, "\"q n\""), 5},
        {"a quote inside a bare name", Nested(4, "a\"b"), 4},
        {"braces in quoted values and comments", "a \"{{\" ; {{{\nb { c \"}\" }\n", 1},
        {"continued value", "a \"x\" \\\n  \"{{\" { b 1 }\n", 1},
        {"escaped quote in a value", "a \"x\\\"{\" { b 1 }\n", 1},
        {"a semicolon ends a bare word", "a;{\nb { c 1 }\n", 1},
        {"empty quoted names", Nested(3, "\"\""), 3},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        pt::ptree tree;
        ASSERT_NO_THROW(pt::read_info(in, tree)) << c.name;
        ASSERT_EQ(TreeDepth(tree), c.depth) << c.name;
        qvbase::InfoShape shape = qvbase::ScanInfoText(c.text);
        EXPECT_EQ(shape.deepest, c.depth) << c.name;
        EXPECT_FALSE(shape.directive) << c.name;
    }
}

TEST(InfoText, RefusesDirectivesAndDeepNestingOfEveryShape) {
    struct Case {
        const char* name;
        std::string text;
        bool acceptable;
    } cases[] = {
        {"include", "#include \"/dev/zero\"\n", false},
        {"indented include", "a 1\n   #include \"x\"\n", false},
        {"include after a vertical tab", "a 1\n\v\f#include \"x\"\n", false},
        {"other directive", "#define x\n", false},
        {"'#' inside a value", "a \"#include\"\nb x#y\n", true},
        {"at the limit", Nested(kMaxInfoNesting, "n"), true},
        {"one deeper", Nested(kMaxInfoNesting + 1, "n"), false},
        {"deep quoted names", Nested(kMaxInfoNesting + 1, "\"n\""), false},
        {"deep names holding quotes", Nested(kMaxInfoNesting + 1, "n\""), false},
        {"braces inside a bare word", std::string(200000, 'k') + "{{{{", true},
        {"deep key-brace pairs on one line", [] {
             std::string t;
             for (int i = 0; i < 50000; ++i) t += "k {";
             return t;
         }(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(qvbase::IsAcceptableInfoText(c.text), c.acceptable) << c.name;
}

TEST(InfoText, WrittenTreesReadBackTheSame) {
    const std::string hostile[] = {
        "plain", "two words", "", " lead", "trail ", "#hash", "#include \"/dev/zero\"", ";semi", "a;b",
        "{", "}", "{x}", "\"", "q\"uote", "back\\slash", "\\", "tab\there", "line\nbreak", "cr\rlf",
        std::string("nul\0byte", 8), "\x01\x7f", "\xEF\xBB\xBFmark", "\xFF\xFEwide", "\xFE\xFF", "\\\"",
        "value \\", "\"x\" \\", "\v\f", "澜星", "'single'",
    };
    pt::ptree tree;
    for (const std::string& name : hostile) {
        pt::ptree& section = tree.push_back({name, pt::ptree(name)})->second;
        for (const std::string& value : hostile) section.push_back({value, pt::ptree(name + value)});
    }
    std::string text;
    ASSERT_TRUE(qvbase::WriteInfoText(tree, text));
    EXPECT_TRUE(qvbase::IsAcceptableInfoText(text));
    std::istringstream in(text);
    pt::ptree back;
    ASSERT_NO_THROW(pt::read_info(in, back));
    EXPECT_TRUE(back == tree);
}

TEST(InfoText, TreesTooDeepForTheReaderAreNotWritten) {
    pt::ptree tree;
    pt::ptree* node = &tree;
    for (int i = 0; i <= kMaxInfoNesting; ++i) node = &node->push_back({"n", pt::ptree()})->second;
    node->put_value("leaf");
    std::string text = "unchanged";
    EXPECT_TRUE(qvbase::WriteInfoText(tree, text));
    node->push_back({"n", pt::ptree("deeper")});
    text = "unchanged";
    EXPECT_FALSE(qvbase::WriteInfoText(tree, text));
    EXPECT_EQ(text, "unchanged");
}

}  // namespace
