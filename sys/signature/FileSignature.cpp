#include "sys/signature/FileSignature.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "sys/file/FileReplacement.h"

namespace sys {

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;
// A service program is small; anything larger is not read into memory.
constexpr std::streamoff kMaxSignedFileBytes = 256ll << 20;

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(char(hi * 16 + lo));
    }
    return out;
}

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

PKey MakeKey(std::string_view hex, bool isPrivate) {
    auto raw = FromHex(hex);
    if (!raw || raw->size() != kKeyBytes) return PKey(nullptr, EVP_PKEY_free);
    auto bytes = reinterpret_cast<const unsigned char*>(raw->data());
    EVP_PKEY* key = isPrivate ? EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes, raw->size())
                              : EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes, raw->size());
    return PKey(key, EVP_PKEY_free);
}

std::optional<std::string> ReadFile(const std::string& path, std::streamoff limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > limit) return std::nullopt;
    in.seekg(0);
    std::string data(size_t(size), '\0');
    if (size && !in.read(data.data(), size)) return std::nullopt;
    return data;
}

}  // namespace

std::string SignaturePath(std::string_view path) { return std::string(path) + ".sig"; }

bool VerifySignature(std::string_view data, std::string_view signature, std::string_view publicKeyHex) {
    if (signature.size() != kSignatureBytes) return false;
    PKey key = MakeKey(publicKeyHex, false);
    MdCtx ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key || !ctx) return false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

bool VerifyFileSignature(const std::string& path, std::string_view publicKeyHex) {
    auto data = ReadFile(path, kMaxSignedFileBytes);
    auto signature = ReadFile(SignaturePath(path), kSignatureBytes);
    if (!data || !signature) return false;
    return VerifySignature(*data, *signature, publicKeyHex);
}

std::string Sign(std::string_view data, std::string_view privateKeyHex) {
    PKey key = MakeKey(privateKeyHex, true);
    MdCtx ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key || !ctx) return {};
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
    std::string signature(kSignatureBytes, '\0');
    size_t length = signature.size();
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        return {};
    signature.resize(length);
    return signature;
}

bool SignFile(const std::string& path, std::string_view privateKeyHex) {
    auto data = ReadFile(path, kMaxSignedFileBytes);
    if (!data) return false;
    std::string signature = Sign(*data, privateKeyHex);
    if (signature.empty()) return false;
    return ReplaceFile(SignaturePath(path), signature);
}

}  // namespace sys
