#include "sys/crypto/LibcryptoOnDemand.h"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool LibcryptoMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcrypto.so") != std::string::npos) return true;
    return false;
}

// Taken before main: the program starts without the library.
const bool mappedAtStart = LibcryptoMapped();

std::vector<unsigned char> Bytes(const std::string& hex) {
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Hex(const unsigned char* data, size_t size) {
    std::string out;
    char two[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", data[i]);
        out += two;
    }
    return out;
}

TEST(LibcryptoOnDemand, TheFirstCallLoadsTheLibrary) {
    EXPECT_FALSE(mappedAtStart);
    ASSERT_TRUE(sys::LoadLibcrypto());
    EXPECT_TRUE(LibcryptoMapped());
}

// Its error texts are left out (0.4 MB); the digests still work.
TEST(LibcryptoOnDemand, TheErrorTextsStayUnloaded) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    ASSERT_EQ(EVP_Digest("abc", 3, md, &size, EVP_sha256(), nullptr), 1);
    void* library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto reason = reinterpret_cast<decltype(&ERR_reason_error_string)>(dlsym(library, "ERR_reason_error_string"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason(ERR_PACK(ERR_LIB_EVP, 0, EVP_R_BAD_DECRYPT)), nullptr);
    dlclose(library);
}

// Digests, the block cipher and signatures through the loaded library give the published
// test vectors' results.
TEST(LibcryptoOnDemand, EveryFunctionReachesTheLibrary) {
    struct Digest {
        const EVP_MD* (*md)();
        const char* expected;
    } digests[] = {
        {EVP_md5, "900150983cd24fb0d6963f7d28e17f72"},
        {EVP_sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const Digest& d : digests) {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        ASSERT_EQ(EVP_Digest("abc", 3, md, &size, d.md(), nullptr), 1);
        EXPECT_EQ(Hex(md, size), d.expected);
    }

    auto key = Bytes("2b7e151628aed2a6abf7158809cf4f3c"), iv = Bytes("000102030405060708090a0b0c0d0e0f");
    auto plain = Bytes("6bc1bee22e409f96e93d7e117393172a");
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    ASSERT_NE(cipher, nullptr);
    ASSERT_EQ(EVP_CipherInit_ex(cipher, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), 1), 1);
    EXPECT_EQ(EVP_CIPHER_CTX_set_padding(cipher, 0), 1);
    unsigned char out[16];
    int outSize = 0;
    ASSERT_EQ(EVP_CipherUpdate(cipher, out, &outSize, plain.data(), int(plain.size())), 1);
    EXPECT_EQ(Hex(out, size_t(outSize)), "7649abac8119b246cee98e9b12e9197d");
    EVP_CIPHER_CTX_free(cipher);

    auto secret = Bytes("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
    auto pub = Bytes("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    const std::string signature =
        "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b";
    EVP_PKEY* priv = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, secret.data(), secret.size());
    EVP_PKEY* pubKey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, pub.data(), pub.size());
    ASSERT_TRUE(priv && pubKey);
    EVP_MD_CTX* sign = EVP_MD_CTX_new();
    unsigned char sig[64];
    size_t sigSize = sizeof sig;
    ASSERT_EQ(EVP_DigestSignInit(sign, nullptr, nullptr, nullptr, priv), 1);
    ASSERT_EQ(EVP_DigestSign(sign, sig, &sigSize, nullptr, 0), 1);
    EXPECT_EQ(Hex(sig, sigSize), signature);
    EVP_MD_CTX* verify = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestVerifyInit(verify, nullptr, nullptr, nullptr, pubKey), 1);
    EXPECT_EQ(EVP_DigestVerify(verify, sig, sigSize, nullptr, 0), 1);
    sig[0] ^= 1;
    EVP_MD_CTX_free(verify);
    verify = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestVerifyInit(verify, nullptr, nullptr, nullptr, pubKey), 1);
    EXPECT_NE(EVP_DigestVerify(verify, sig, sigSize, nullptr, 0), 1) << "a changed signature fails";
    EVP_MD_CTX_free(verify);
    EVP_MD_CTX_free(sign);
    EVP_PKEY_free(pubKey);
    EVP_PKEY_free(priv);
}

}  // namespace
