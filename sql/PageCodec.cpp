#include "sql/PageCodec.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sql {
namespace {

using Block = std::array<std::uint8_t, 16>;

constexpr std::uint8_t kPad[32] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
constexpr std::uint8_t kSalt[4] = {0x73, 0x41, 0x6C, 0x54};
constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero: 16 bytes

Block Md5(const std::uint8_t* data, std::size_t size) {
    Block out{};
    unsigned int len = 0;
    if (!EVP_Digest(data, size, out.data(), &len, EVP_md5(), nullptr) || len != out.size())
        throw std::runtime_error("MD5 unavailable");
    return out;
}

Block Md5Rounds(Block h, int rounds) {
    for (int i = 0; i < rounds; ++i) h = Md5(h.data(), h.size());
    return h;
}

// Plain RC4 (key schedule, then output), XOR-ed into data. OpenSSL 3 hides RC4 in its legacy provider.
void Rc4Xor(const std::uint8_t* key, std::size_t keyLen, std::uint8_t* data, std::size_t size) {
    std::uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = std::uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLen]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < size; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// AES-128-CBC without padding over whole 16-byte blocks.
void AesCbc(bool encrypt, const Block& key, const Block& iv, const std::uint8_t* in, std::uint8_t* out,
            std::size_t size) {
    if (size % 16 != 0) throw std::invalid_argument("page size is not a multiple of 16");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || !EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) ||
        !EVP_CIPHER_CTX_set_padding(ctx.get(), 0) ||
        !EVP_CipherUpdate(ctx.get(), out, &len, in, int(size)))
        throw std::runtime_error("AES-128-CBC failed");
}

bool HasMagic(const std::uint8_t* p) { return std::memcmp(p, kMagic, 16) == 0; }

// The rule that tells a page 1 with clear header bytes 16-23 apart.
bool LooksLikeLayoutB(const std::uint8_t* in) {
    std::uint32_t size = std::uint32_t(in[16]) << 8 | std::uint32_t(in[17]) << 16;
    bool power = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
    return power && in[21] == 64 && in[22] == 32 && in[23] == 32;
}

// Layout B, second chain: stored bytes 8-15 then 24..end, decrypting plaintext bytes 16..end.
bool DecryptLayoutB(const FileKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t size) {
    std::vector<std::uint8_t> chain(size - 16);
    std::memcpy(chain.data(), in + 8, 8);
    std::memcpy(chain.data() + 8, in + 24, size - 24);
    AesCbc(false, PageKey(key, 1), PageIv(1), chain.data(), chain.data(), chain.size());
    if (std::memcmp(chain.data(), in + 16, 8) != 0) return false;
    std::memcpy(out, kMagic, 16);
    std::memcpy(out + 16, chain.data(), chain.size());
    return true;
}

}  // namespace

FileKey DeriveFileKey(std::string_view key) {
    std::uint8_t u[32];
    std::size_t n = std::min(key.size(), kMaxKeyBytes);
    std::memcpy(u, key.data(), n);
    std::memcpy(u + n, kPad, 32 - n);

    Block h = Md5Rounds(Md5(kPad, sizeof kPad), 50);
    std::uint8_t uo[64];
    std::memcpy(uo, u, 32);
    std::memcpy(uo + 32, u, 32);
    for (int i = 0; i < 20; ++i) {
        std::uint8_t rc4Key[16];
        for (int j = 0; j < 16; ++j) rc4Key[j] = std::uint8_t(h[j] ^ i);
        Rc4Xor(rc4Key, sizeof rc4Key, uo + 32, 32);
    }
    return Md5Rounds(Md5(uo, sizeof uo), 50);
}

std::array<std::uint8_t, 16> PageKey(const FileKey& key, std::uint32_t page) {
    std::uint8_t in[24];
    std::memcpy(in, key.data(), 16);
    PutLe32(in + 16, page);
    std::memcpy(in + 20, kSalt, 4);
    return Md5(in, sizeof in);
}

std::array<std::uint8_t, 16> PageIv(std::uint32_t page) {
    std::uint8_t seeds[16];
    std::uint64_t z = std::uint64_t(page) + 1;
    for (int k = 0; k < 4; ++k) {
        z = z * 40692 % 2147483399;
        PutLe32(seeds + 4 * k, std::uint32_t(z));
    }
    return Md5(seeds, sizeof seeds);
}

void EncryptPage(const FileKey& key, std::uint32_t page, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t size) {
    AesCbc(true, PageKey(key, page), PageIv(page), in, out, size);
}

void DecryptPage(const FileKey& key, std::uint32_t page, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t size) {
    AesCbc(false, PageKey(key, page), PageIv(page), in, out, size);
}

bool DecryptPage1(const FileKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t size) {
    if (size >= 32 && LooksLikeLayoutB(in)) {
        std::vector<std::uint8_t> plain(size);
        if (DecryptLayoutB(key, in, plain.data(), size)) {
            std::memcpy(out, plain.data(), size);
            return true;
        }
    }
    DecryptPage(key, 1, in, out, size);
    return size >= 16 && HasMagic(out);
}

std::uint32_t HeaderPageSize(const std::uint8_t* header) {
    std::uint32_t size = std::uint32_t(header[16]) << 8 | header[17];
    if (size == 1) size = 65536;
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0 ? size : 0;
}

std::uint32_t EncryptedPageSize(const FileKey& key, const std::uint8_t* first32) {
    std::uint8_t plain[32];
    if (LooksLikeLayoutB(first32)) {
        std::uint8_t chain[16];
        std::memcpy(chain, first32 + 8, 8);
        std::memcpy(chain + 8, first32 + 24, 8);
        AesCbc(false, PageKey(key, 1), PageIv(1), chain, plain + 16, 16);
        if (std::memcmp(plain + 16, first32 + 16, 8) == 0) return HeaderPageSize(plain);
    }
    DecryptPage(key, 1, first32, plain, 32);
    return HasMagic(plain) ? HeaderPageSize(plain) : 0;
}

}  // namespace sql
