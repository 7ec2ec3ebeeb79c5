/*
 * Compares the digest text with known MD5 values and tries input with a NUL byte inside.
 */
#include "base/util/Digest.h"

#include <gtest/gtest.h>

namespace {

TEST(Digest, Md5HexMatchesTheReferenceVectors) {
    EXPECT_EQ(qvbase::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(qvbase::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(qvbase::Md5Hex(std::string_view("a\0b", 3)).size(), 32u);
}

}  // namespace
