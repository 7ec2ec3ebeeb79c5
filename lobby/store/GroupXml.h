#pragma once
// The last game-list answer, kept as "group.xml" in the user-data folder.
#include <string>

#include "base/threading/OrderedWriter.h"

namespace lobby {

// "<application data>/lobby"; empty when the user's data folder is unknown.
std::string GetUserDataDir();
// The folder joined with "group.xml"; empty when the folder is unknown (nothing is then read or
// written, rather than a file in whatever the current folder is).
std::string GetGroupXmlPath();

// Replaces the file with the text, byte for byte (written beside it, then renamed, mode 0600).
// False when the file could not be written whole; the old file then stays.
bool SaveGroupXml(const std::string& text);
// SaveGroupXml on the store writer; saved, when given, gets its result on the GUI thread
// (posted under owner).
void QueueSaveGroupXml(std::string text, qvbase::OrderedWriter::Done saved = {}, void* owner = nullptr);
// Reads the whole file into text, after the writes queued before. False, text untouched, when it cannot be opened; false with
// what was read so far when a read fails.
bool LoadGroupXml(std::string& text);

}  // namespace lobby
