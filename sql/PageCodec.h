#pragma once
// The AES-128 page format of the encrypted stores: key derivation and the per-page transform.
//
// A file is encrypted page by page (AES-128-CBC, no padding, no reserved bytes), with a page key
// and IV derived from the file key and the page number (first page = 1). Encrypted and plain
// files have the same size. Page 1 is written whole ("layout A"); a page 1 with its header bytes
// 16-23 kept in clear ("layout B") is accepted when reading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sql {

using FileKey = std::array<std::uint8_t, 16>;

// Only this many leading key bytes count.
inline constexpr std::size_t kMaxKeyBytes = 32;

// The 16-byte file key for the key bytes (at most the first 32 are used).
FileKey DeriveFileKey(std::string_view key);

// The key and IV of one page.
std::array<std::uint8_t, 16> PageKey(const FileKey& key, std::uint32_t page);
std::array<std::uint8_t, 16> PageIv(std::uint32_t page);

// Encrypts or decrypts `size` bytes (a multiple of 16) of page `page`; `out` may equal `in`.
void EncryptPage(const FileKey& key, std::uint32_t page, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t size);
void DecryptPage(const FileKey& key, std::uint32_t page, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t size);

// Page 1 as stored (either layout) to plaintext. False when neither layout decrypts to a database
// header under this key; `out` then holds the layout-A decryption.
bool DecryptPage1(const FileKey& key, const std::uint8_t* in, std::uint8_t* out, std::size_t size);

// The page size an encrypted file's first 32 stored bytes declare under this key; 0 when the key
// does not fit or the size is not a power of two from 512 to 65536.
std::uint32_t EncryptedPageSize(const FileKey& key, const std::uint8_t* first32);
// The page size a plaintext database header declares (bytes 16-17, 1 meaning 65536); 0 when invalid.
std::uint32_t HeaderPageSize(const std::uint8_t* header);

}  // namespace sql
