#pragma once
// Whole-file key changes: every page of a database file rewritten under another key.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sql/PageCodec.h"

namespace sql {

// Applied to the stored bytes read at `offset` before they are decrypted (a legacy unscramble).
using ByteTransform = std::function<void(std::uint8_t* data, std::size_t size, std::int64_t offset)>;

// Rewrites the database at `path` from key `from` to key `to` (nullopt: plain) into a private
// temporary file in the same folder, checks that the copy opens under `to`, and renames it over
// the original. Returns an empty text on success, else the reason; the original is then untouched
// and no temporary file is left. An empty file stays as it is.
std::string RewriteDatabaseFile(const std::string& path, const std::optional<FileKey>& from,
                                const std::optional<FileKey>& to, const ByteTransform& before = {});

}  // namespace sql
