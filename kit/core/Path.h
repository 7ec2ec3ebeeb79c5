#pragma once
#include <string_view>
#include "kit/core/Null.h"
#include "kit/core/String.h"

namespace kit {

// File-name parts. Paths use "/"; a trailing name is what follows the last "/".
String GetFileFolder(std::string_view path);  // "a/b/c.txt" → "a/b"; "/c" → "/"; "c" → ""
String GetFileName(std::string_view path);    // "a/b/c.txt" → "c.txt"
String GetFileTitle(std::string_view path);   // "a/b/c.txt" → "c"
String GetFileExt(std::string_view path);     // "a/b/c.txt" → ".txt"; none → ""
// Joins with exactly one "/" between; an empty part gives the other unchanged.
String AppendFileName(std::string_view folder, std::string_view name);
bool IsFullPath(std::string_view path);

bool FileExists(std::string_view path);        // a regular file (after symlinks)
bool DirectoryExists(std::string_view path);   // a folder (after symlinks)
// File size in bytes; -1 when the file cannot be examined.
int64 GetFileLength(std::string_view path);
// Creates the folder and any missing parents; true when it exists afterwards. New folders get
// `mode` (less the umask).
bool RealizeDirectory(std::string_view path, int mode = 0755);
bool RealizePath(std::string_view file_path, int mode = 0755);  // the file's folder
bool FileDelete(std::string_view path);
bool FileMove(std::string_view from, std::string_view to);

// The whole file; `ok` tells a missing or unreadable file from an empty one.
String LoadFile(std::string_view path, bool* ok = nullptr);
// Writes the whole file through a temporary file in the same folder and a rename, so readers see
// the old or the new content, never a part. A replaced file keeps its permissions; a new file gets
// `mode` (less the umask). False when any step fails; the old file is then untouched.
bool SaveFile(std::string_view path, std::string_view data, int mode = 0666);

}  // namespace kit
