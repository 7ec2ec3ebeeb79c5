/*
 * Checks the page codec against fixed hex answers and against stored fixture files. Each test
 * derives its file key with DeriveFileKey and passes it to the page functions. The first two tests
 * cover derivation and a single block, the third runs whole files through decryption and back
 * through encryption, and the last feeds in images that do not fit the key. The tests share only
 * the constant table kImages.
 */
#include "sql/PageCodec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sql/test/TestFiles.h"

namespace sql {
namespace {

using test::Fixture;
using test::Hex;
using test::ReadBytes;

TEST(PageCodec, KnownAnswers) {
    // The IV depends on the page number alone, so it is checked once, outside the loop over keys.
    EXPECT_EQ(Hex(PageIv(1).data(), 16), "20d7420f9c37a35dca6fe92a1c6999a9");
    EXPECT_EQ(Hex(PageIv(2).data(), 16), "b2547aac5270eef583e1d267a725d988");
    struct Case {
        const char* key;
        const char* fileKey;
        const char* page1Key;
        const char* page2Key;
        const char* first16;
    } cases[] = {
        {"Kq7w!mP2v", "9c1a44c66ce0118fb908ea2a4efb1a3e", "eff4f7bdcc39b38164046a940ebf790d",
         "81b760a30f0de85902ebfc3e3f312cf7", "4a579bcd9013cdfdf71f5db63b97cc6a"},
        {"12345Kq7w!mP2v", "d34e972e85eb988c5ca6a7d144f9a1e1", "56af3cc38f8195e81a80d2d0b9ba1ac6",
         "dfd8acde3a50d8e69ce319cbf03bff20", "5793b7943f904e5274c6fd560a9bae3b"},
        {"test1234", "005845b70c9c56fff88285f5023d3c29", "005959f8334acde08782ff305a78ae84",
         "e336e78fbc66bfe59441ad528b339c29", "7b05a6165768bdfac506e401dbd9fbad"},
        {"12345Zz0z?qQ1x", "504dedb922442d085506a4bcfe9c1a68", "d3f89369bdc8fde6f46dbf9ffbeaa403",
         "e10db29c4a759af078d0b425fe247174", "84a103994fff4676d44303732f405af0"},
    };
    for (const Case& c : cases) {
        FileKey k = DeriveFileKey(c.key);
        EXPECT_EQ(Hex(k.data(), 16), c.fileKey) << c.key;
        EXPECT_EQ(Hex(PageKey(k, 1).data(), 16), c.page1Key) << c.key;
        EXPECT_EQ(Hex(PageKey(k, 2).data(), 16), c.page2Key) << c.key;
        std::uint8_t block[16];
        // The literal has 15 characters, so 16 bytes take its terminating zero too: that is the
        // whole magic string of an SQLite header and exactly one AES block.
        std::memcpy(block, "SQLite format 3", 16);
        // Works in place (`out` equals `in`); block then holds the first 16 stored bytes of page
        // 1.
        EncryptPage(k, 1, block, block, 16);
        EXPECT_EQ(Hex(block, 16), c.first16) << c.key;
    }
}

TEST(PageCodec, OnlyTheFirst32KeyBytesCount) {
    // 32 characters fill kMaxKeyBytes: "tail" falls past the limit and changes nothing, while a
    // key of 31 characters must give another file key.
    std::string key(32, 'k');
    EXPECT_EQ(DeriveFileKey(key), DeriveFileKey(key + "tail"));
    EXPECT_NE(DeriveFileKey(key), DeriveFileKey(key.substr(0, 31)));
}

struct ImageCase {
    const char* file;
    const char* key;
    std::uint32_t pageSize;
    const char* writtenAs;  // encrypting the plain image gives this file
};

// store-user-hdr16.db names store-user.db as its written form: both hold the same content under
// the same key, but encrypting only yields layout A.
const ImageCase kImages[] = {
    {"store-user.db", "12345Kq7w!mP2v", 1024, "store-user.db"},
    {"store-user-hdr16.db", "12345Kq7w!mP2v", 1024, "store-user.db"},
    {"account-store.db", "Kq7w!mP2v", 1024, "account-store.db"},
    {"accounts-export.lob", "test1234", 1024, "accounts-export.lob"},
    {"store-wrongkey.db", "12345Zz0z?qQ1x", 1024, "store-wrongkey.db"},
    {"store-rekeyed-4096.db", "12345Kq7w!mP2v", 4096, "store-rekeyed-4096.db"},
};

// Every page of every fixture decrypts to its plain image, and the plain image encrypts (layout A)
// back to the stored bytes.
TEST(PageCodec, PagesMatchThePlainImages) {
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.file);
        auto stored = ReadBytes(Fixture(c.file));
        auto plain = ReadBytes(Fixture(std::string(c.file) + ".decrypted"));
        auto expected = ReadBytes(Fixture(c.writtenAs));
        // With an empty image the page loop would never run and the case would pass without
        // checking a page.
        ASSERT_FALSE(stored.empty());
        ASSERT_EQ(stored.size(), plain.size());
        ASSERT_EQ(stored.size(), expected.size());
        FileKey key = DeriveFileKey(c.key);
        ASSERT_EQ(EncryptedPageSize(key, stored.data()), c.pageSize);
        std::vector<std::uint8_t> page(c.pageSize);
        for (std::size_t off = 0; off < stored.size(); off += c.pageSize) {
            // Pages count from 1: with 1024-byte pages, offset 0 is page 1 and offset 2048 is page
            // 3.
            auto number = std::uint32_t(off / c.pageSize + 1);
            // Only page 1 can be stored in two layouts, so only it needs the call that tries both
            // and reports success.
            if (number == 1) ASSERT_TRUE(DecryptPage1(key, &stored[off], page.data(), c.pageSize));
            else DecryptPage(key, number, &stored[off], page.data(), c.pageSize);
            ASSERT_EQ(0, std::memcmp(page.data(), &plain[off], c.pageSize)) << "page " << number;
            EncryptPage(key, number, &plain[off], page.data(), c.pageSize);
            ASSERT_EQ(0, std::memcmp(page.data(), &expected[off], c.pageSize)) << "page " << number;
        }
    }
}

TEST(PageCodec, WrongKeyOrPlainFileIsNoDatabase) {
    auto stored = ReadBytes(Fixture("store-wrongkey.db"));
    auto plain = ReadBytes(Fixture("accounts-plain.lob"));
    auto hdr16 = ReadBytes(Fixture("store-user-hdr16.db"));
    FileKey storeKey = DeriveFileKey("12345Kq7w!mP2v");
    // Differs from storeKey in the last character only, v against w.
    FileKey otherKey = DeriveFileKey("12345Kq7w!mP2w");
    // The calls below read 1024 bytes through bare pointers, so a shorter image has to stop the
    // test here.
    for (const auto* image : {&stored, &plain, &hdr16}) ASSERT_GE(image->size(), 1024u) << "a fixture is missing or short";
    std::vector<std::uint8_t> page(1024);
    // This file is properly encrypted, but under the key kImages lists for it, so storeKey must be
    // refused.
    EXPECT_FALSE(DecryptPage1(storeKey, stored.data(), page.data(), 1024));
    EXPECT_EQ(EncryptedPageSize(storeKey, stored.data()), 0u);
    EXPECT_FALSE(DecryptPage1(storeKey, plain.data(), page.data(), 1024));  // looks like layout B, fails its check
    EXPECT_FALSE(DecryptPage1(otherKey, hdr16.data(), page.data(), 1024));
    // The size is stored big-endian: 1024 is byte 16 = 4 and byte 17 = 0.
    EXPECT_EQ(HeaderPageSize(plain.data()), 1024u);
}

}  // namespace
}  // namespace sql
