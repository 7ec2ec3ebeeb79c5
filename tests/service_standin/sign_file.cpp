// Writes "<file>.sig" for a file with an Ed25519 private key (hexadecimal). The key of the
// tests is in tests/service_standin/test-signing-key.txt; it signs nothing outside tests.
#include <cstdio>

#include "sys/signature/FileSignature.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sign_file <private-key-hex> <file>\n");
        return 2;
    }
    if (!sys::SignFile(argv[2], argv[1])) {
        std::fprintf(stderr, "sign_file: cannot sign %s\n", argv[2]);
        return 1;
    }
    return 0;
}
