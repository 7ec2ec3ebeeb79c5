#include "sys/crypto/LibcryptoOnDemand.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "sys/process/LibraryOnDemand.h"

namespace {

#define LIBCRYPTO_FUNCTIONS(F)                                                                       \
    F(EVP_CIPHER_CTX_new) F(EVP_CIPHER_CTX_free) F(EVP_CIPHER_CTX_set_padding) F(EVP_CipherInit_ex) \
    F(EVP_CipherUpdate) F(EVP_Digest) F(EVP_DigestSign) F(EVP_DigestSignInit) F(EVP_DigestVerify)  \
    F(EVP_DigestVerifyInit) F(EVP_MD_CTX_new) F(EVP_MD_CTX_free) F(EVP_PKEY_free)                  \
    F(EVP_PKEY_new_raw_private_key) F(EVP_PKEY_new_raw_public_key) F(EVP_aes_128_cbc) F(EVP_md5)   \
    F(EVP_sha256)

struct Api {
    LIBCRYPTO_FUNCTIONS(SYS_ON_DEMAND_POINTER)
};

// The library's error texts are never shown, and loading them costs 0.4 MB of its heap; set
// before any other call, which would load them.
void InitWithoutErrorTexts(void* library) {
    auto init = reinterpret_cast<decltype(&OPENSSL_init_crypto)>(dlsym(library, "OPENSSL_init_crypto"));
    if (init) init(OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
}

bool Resolve(void* library, Api& api) {
    InitWithoutErrorTexts(library);
    bool complete = true;
    LIBCRYPTO_FUNCTIONS(SYS_ON_DEMAND_RESOLVE)
    return complete;
}

const Api& Crypto() { return sys::LoadOnDemand<Api>("libcrypto.so.3", Resolve); }

}  // namespace

namespace sys {
bool LoadLibcrypto() { return Crypto().EVP_md5 != nullptr; }
}  // namespace sys

extern "C" {

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() { return Crypto().EVP_CIPHER_CTX_new ? Crypto().EVP_CIPHER_CTX_new() : nullptr; }

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx) {
    if (Crypto().EVP_CIPHER_CTX_free) Crypto().EVP_CIPHER_CTX_free(ctx);
}

int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* ctx, int pad) {
    return Crypto().EVP_CIPHER_CTX_set_padding ? Crypto().EVP_CIPHER_CTX_set_padding(ctx, pad) : 0;
}

int EVP_CipherInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* engine, const unsigned char* key,
                      const unsigned char* iv, int enc) {
    return Crypto().EVP_CipherInit_ex ? Crypto().EVP_CipherInit_ex(ctx, cipher, engine, key, iv, enc) : 0;
}

int EVP_CipherUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in, int inl) {
    return Crypto().EVP_CipherUpdate ? Crypto().EVP_CipherUpdate(ctx, out, outl, in, inl) : 0;
}

int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
               ENGINE* engine) {
    return Crypto().EVP_Digest ? Crypto().EVP_Digest(data, count, md, size, type, engine) : 0;
}

int EVP_DigestSign(EVP_MD_CTX* ctx, unsigned char* sig, size_t* siglen, const unsigned char* tbs, size_t tbslen) {
    return Crypto().EVP_DigestSign ? Crypto().EVP_DigestSign(ctx, sig, siglen, tbs, tbslen) : 0;
}

int EVP_DigestSignInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* engine, EVP_PKEY* key) {
    return Crypto().EVP_DigestSignInit ? Crypto().EVP_DigestSignInit(ctx, pctx, type, engine, key) : 0;
}

int EVP_DigestVerify(EVP_MD_CTX* ctx, const unsigned char* sig, size_t siglen, const unsigned char* tbs,
                     size_t tbslen) {
    return Crypto().EVP_DigestVerify ? Crypto().EVP_DigestVerify(ctx, sig, siglen, tbs, tbslen) : 0;
}

int EVP_DigestVerifyInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* engine, EVP_PKEY* key) {
    return Crypto().EVP_DigestVerifyInit ? Crypto().EVP_DigestVerifyInit(ctx, pctx, type, engine, key) : 0;
}

EVP_MD_CTX* EVP_MD_CTX_new() { return Crypto().EVP_MD_CTX_new ? Crypto().EVP_MD_CTX_new() : nullptr; }

void EVP_MD_CTX_free(EVP_MD_CTX* ctx) {
    if (Crypto().EVP_MD_CTX_free) Crypto().EVP_MD_CTX_free(ctx);
}

void EVP_PKEY_free(EVP_PKEY* key) {
    if (Crypto().EVP_PKEY_free) Crypto().EVP_PKEY_free(key);
}

EVP_PKEY* EVP_PKEY_new_raw_private_key(int type, ENGINE* engine, const unsigned char* key, size_t len) {
    return Crypto().EVP_PKEY_new_raw_private_key ? Crypto().EVP_PKEY_new_raw_private_key(type, engine, key, len)
                                                 : nullptr;
}

EVP_PKEY* EVP_PKEY_new_raw_public_key(int type, ENGINE* engine, const unsigned char* key, size_t len) {
    return Crypto().EVP_PKEY_new_raw_public_key ? Crypto().EVP_PKEY_new_raw_public_key(type, engine, key, len)
                                                : nullptr;
}

const EVP_CIPHER* EVP_aes_128_cbc() { return Crypto().EVP_aes_128_cbc ? Crypto().EVP_aes_128_cbc() : nullptr; }

const EVP_MD* EVP_md5() { return Crypto().EVP_md5 ? Crypto().EVP_md5() : nullptr; }

const EVP_MD* EVP_sha256() { return Crypto().EVP_sha256 ? Crypto().EVP_sha256() : nullptr; }

}  // extern "C"
