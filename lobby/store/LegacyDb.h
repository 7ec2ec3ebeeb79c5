#pragma once
// Stores of the oldest releases: plain SQLite files scrambled with a repeating XOR key. Loading
// converts such a file once into a store encrypted with the store's key.
#include <string>
#include <string_view>

namespace lobby {

// The scramble key of the old files; only its first 255 bytes are used.
std::string_view LegacyScrambleKey();

// True when the file's first 16 bytes, unscrambled, start with "SQLite format 3" (byte 16 is
// not looked at). Plain and encrypted stores, and files shorter than 16 bytes, give false.
bool IsLegacyScrambledDb(const std::string& path, std::string_view scrambleKey = LegacyScrambleKey());

// Unscrambles the file into a plain database under the same name. 0, or -1 with the file as it was.
int UnscrambleLegacyDbFile(const std::string& path, std::string_view scrambleKey = LegacyScrambleKey());

// Unscrambles the file and encrypts it under the codec key in one pass, through a temporary file
// that replaces the original only once it opens under the key. 0, or -1 with the file as it was;
// no plain copy is ever written.
int ConvertLegacyDb(const std::string& codecKey, const std::string& path,
                    std::string_view scrambleKey = LegacyScrambleKey());

}  // namespace lobby
