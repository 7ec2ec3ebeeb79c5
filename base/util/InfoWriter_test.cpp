/*
 * Checks WriteInfoText against Boost's own INFO reader and against ScanInfoShape, then at the
 * nesting limit.
 */
#include "base/util/InfoWriter.h"

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/util/InfoShape.h"

namespace {

namespace pt = boost::property_tree;
using qvbase::kMaxInfoNesting;

TEST(InfoWriter, WrittenTreesReadBackTheSame) {
    const std::string hostile[] = {
        "plain", "two words", "", " lead", "trail ", "#hash", "#include \"/dev/zero\"", ";semi", "a;b",
        "{", "}", "{x}", "\"", "q\"uote", "back\\slash", "\\", "tab\there", "line\nbreak", "cr\rlf",
        std::string("nul\0byte", 8), "\x01\x7f", "\xEF\xBB\xBFmark", "\xFF\xFEwide", "\xFE\xFF", "\\\"",
        "value \\", "\"x\" \\", "\v\f", "澜星", "'single'",
    };
    pt::ptree tree;
    for (const std::string& name : hostile) {
        // Each text serves as a section name, a section value, an entry name and the end of an
        // entry value, so quoting is tried in each position.
        pt::ptree& section = tree.push_back({name, pt::ptree(name)})->second;
        for (const std::string& value : hostile) section.push_back({value, pt::ptree(name + value)});
    }
    std::string text;
    ASSERT_TRUE(qvbase::WriteInfoText(tree, text));
    // Braces and "#include" inside names or values must stay quoted: the scan may see just the
    // sections' own blocks.
    qvbase::InfoShape shape = qvbase::ScanInfoShape(text);
    EXPECT_FALSE(shape.directive);
    EXPECT_EQ(shape.depth, 1);
    std::istringstream in(text);
    pt::ptree back;
    ASSERT_NO_THROW(pt::read_info(in, back));
    EXPECT_TRUE(back == tree);
}

TEST(InfoWriter, TreesTooDeepForTheReaderAreNotWritten) {
    pt::ptree tree;
    pt::ptree* node = &tree;
    // Adds 101 nested nodes for a limit of 100. The last has no children and so opens no block,
    // which leaves exactly 100.
    for (int i = 0; i <= kMaxInfoNesting; ++i) node = &node->push_back({"n", pt::ptree()})->second;
    node->put_value("leaf");
    std::string text = "unchanged";
    EXPECT_TRUE(qvbase::WriteInfoText(tree, text));
    // A child turns that leaf into block 101.
    node->push_back({"n", pt::ptree("deeper")});
    text = "unchanged";
    EXPECT_FALSE(qvbase::WriteInfoText(tree, text));
    EXPECT_EQ(text, "unchanged");
}

}  // namespace
