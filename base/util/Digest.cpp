/*
 * Runs OpenSSL's one-shot MD5 and spells the digest as text; a failed digest call gives an empty
 * string.
 */
#include "base/util/Digest.h"

#include <openssl/evp.h>

namespace qvbase {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr)) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0xd4 becomes "d4".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace qvbase
