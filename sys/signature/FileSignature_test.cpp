/*
 * Signs a small file with a fixed key pair before each test and checks that verification holds
 * only while the file, its signature file and the key belong together. SetUp leaves a good
 * signature behind, and the refusal checks start from that state.
 */
#include "sys/signature/FileSignature.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

// A key pair made for tests only.
constexpr char kPrivate[] = "ea3dfc73dda90acddc6f0668f476363363c72fc6b1d40c9c3763c23bbacb1371";
constexpr char kPublic[] = "872a73d3d397097bda7a02017dc24be55d3c12dc3da67713f3614afe02317dca";
constexpr char kOtherPublic[] = "fb4b982b15f65ab02766256f99567b4dc2f7a1f63a8d051ca3f38b9ef8b8859e";

using testsupport::WriteText;

class FileSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir + "/program";
        // The explicit length of 22 (1 + 11 + 1 + 9) keeps the text behind the zero byte. The
        // literal is split after \x7f because the E would otherwise be read as one more hex digit.
        WriteText(file, std::string("\x7f" "ELF payload\0with zero", 22));
        ASSERT_TRUE(sys::SignFile(file, kPrivate));
    }
    testsupport::TempDir tmp{"sig-test"};
    // Built from tmp.path, so tmp has to be declared first.
    std::string dir = tmp.path, file;
};

TEST_F(FileSignatureTest, SignedFileVerifies) { EXPECT_TRUE(sys::VerifyFileSignature(file, kPublic)); }

TEST_F(FileSignatureTest, RejectsEveryFault) {
    EXPECT_FALSE(sys::VerifyFileSignature(file, kOtherPublic)) << "signed by another key";
    EXPECT_FALSE(sys::VerifyFileSignature(file, "zz")) << "malformed key";
    EXPECT_FALSE(sys::VerifyFileSignature(dir + "/missing", kPublic)) << "missing file";

    // Only the last byte differs, and it lies behind the zero, so a check that stopped at the zero
    // would not notice.
    WriteText(file, std::string("\x7f" "ELF payload\0with zerO", 22));
    EXPECT_FALSE(sys::VerifyFileSignature(file, kPublic)) << "altered content";

    // The altered content needs a fresh signature, or the next two checks would be refused for the
    // old reason.
    ASSERT_TRUE(sys::SignFile(file, kPrivate));
    std::string sig = sys::SignaturePath(file);
    std::ifstream in(sig, std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), {});
    WriteText(sig, good.substr(0, 63));
    EXPECT_FALSE(sys::VerifyFileSignature(file, kPublic)) << "truncated signature";
    std::remove(sig.c_str());
    EXPECT_FALSE(sys::VerifyFileSignature(file, kPublic)) << "unsigned";
}

}  // namespace
