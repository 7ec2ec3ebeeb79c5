#pragma once
#include <string_view>
#include "kit/core/String.h"
#include "kit/core/Vector.h"
#include "kit/core/VectorMap.h"

namespace kit {

// Keeps the program's arguments; main() calls it first.
void SetCommandLine(int argc, const char* const* argv);
// The arguments without the program name.
const Vector<String>& CommandLine();
// The process environment, name → value, in the order the process received it.
const VectorMap<String, String>& Environment();
// A variable of the environment as it is now; empty when unset.
String GetEnv(std::string_view name);

// Absolute path of the running program (/proc/self/exe).
String GetExeFilePath();
// Folder of the running program.
String GetExeFolder();
// A file in the program's folder.
String GetExeDirFile(std::string_view name);
// The user's home folder ($HOME, else the password database).
String GetHomeDirectory();

}  // namespace kit
