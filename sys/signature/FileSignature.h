#pragma once
// Detached Ed25519 signatures of files: "<file>.sig" holds the 64 raw signature bytes over
// the whole file. Keys travel as hexadecimal text (32 bytes each).
#include <string>
#include <string_view>

namespace sys {

// The signature file that belongs to path.
std::string SignaturePath(std::string_view path);

// True only when the file and its signature file can be read, the key is a valid public
// key and the signature verifies over the file's whole content.
bool VerifyFileSignature(const std::string& path, std::string_view publicKeyHex);

// True when signature (64 bytes) verifies over data with the public key.
bool VerifySignature(std::string_view data, std::string_view signature, std::string_view publicKeyHex);

// Signs data with a private key; empty on failure. Used by tests and the signing tool.
std::string Sign(std::string_view data, std::string_view privateKeyHex);
// Writes "<path>.sig" for the file's content; false on failure.
bool SignFile(const std::string& path, std::string_view privateKeyHex);

}  // namespace sys
