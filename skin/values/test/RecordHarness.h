#pragma once
// Test helpers for record loaders: a fixture node that sets every key of a record to a value
// other than the default must name exactly the record's keys, in reading order, and each of
// them must read and change its member.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>
#include "skin/values/RecordLoader.h"

namespace skin::test {

// The keys written under a node, as field keys (".name"), in the text's order; "" first when
// the node has a text of its own.
inline std::vector<std::string> NodeKeys(const qvbase::DataLoader& l, const std::string& node) {
    std::vector<std::string> keys;
    const auto* tree = l.GetChild(node);
    if (!tree) return keys;
    if (!tree->data().empty()) keys.push_back("");
    for (const auto& child : *tree) keys.push_back("." + child.first);
    return keys;
}

// Checks the field list of R against the fixture node: same keys in the same order, every
// field reads, and every member then differs from R's default.
template <class R>
void ExpectEveryFieldRead(qvbase::DataLoader& l, const std::string& node) {
    const RecordFields<R>& fields = qvbase::DataTraits<R>::Fields();
    EXPECT_EQ(FieldKeys(fields), NodeKeys(l, node)) << node;
    const R& def = qvbase::DataTraits<R>::Default();
    R r = def;
    for (const RecordField<R>& f : fields) {
        EXPECT_TRUE(f.read(l, node, r)) << node << f.keys.front();
        for (size_t i = 0; i < f.keys.size(); ++i) EXPECT_FALSE(f.same(r, def, i)) << node << f.keys[i];
    }
    R whole = def;
    EXPECT_TRUE(qvbase::DataTraits<R>::Parse(l, node, whole)) << node;
    EXPECT_TRUE(SameRecord(fields, r, whole)) << node;
}

// A node holding only the one key changes only that member (every other stays the default).
template <class R>
void ExpectOnlyKeyChanges(qvbase::DataLoader& l, const std::string& node, const std::string& key) {
    const RecordFields<R>& fields = qvbase::DataTraits<R>::Fields();
    const R& def = qvbase::DataTraits<R>::Default();
    R r = def;
    EXPECT_TRUE(qvbase::DataTraits<R>::Parse(l, node, r)) << node;
    for (const RecordField<R>& f : fields)
        for (size_t i = 0; i < f.keys.size(); ++i)
            EXPECT_EQ(f.same(r, def, i), f.keys[i] != key) << node << f.keys[i];
}

inline void LoadText(qvbase::DataLoader& l, const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(l.LoadStream(in));
}

// Loads a fixture file of the source tree (path relative to the repository).
inline void LoadSourceFile(qvbase::DataLoader& l, const std::string& relative) {
    const char* top = std::getenv("LOBBY_SOURCE_DIR");
    ASSERT_NE(top, nullptr) << "LOBBY_SOURCE_DIR is not set";
    ASSERT_TRUE(l.LoadFile(std::string(top) + "/" + relative)) << relative;
}

}  // namespace skin::test
