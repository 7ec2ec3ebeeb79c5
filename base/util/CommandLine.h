#pragma once
// Switches and values of the program's command line (the kit's argument list, program name
// excluded). The overloads taking a list serve callers that hold one of their own.

#include "kit/core/String.h"
#include "kit/core/Vector.h"

namespace qvbase {

// True when an argument is the name preceded only by any number of "-" and "/" characters:
// "uninstall", "-uninstall", "/uninstall" and "--uninstall" all match "uninstall".
bool HasCommandLineSwitch(const kit::String& name);
bool HasCommandLineSwitch(const kit::String& name, const kit::Vector<kit::String>& args);

// The rest of the first argument that starts with "/" + name + "=", or an empty text.
kit::String GetCommandLineValue(const kit::String& name);
kit::String GetCommandLineValue(const kit::String& name, const kit::Vector<kit::String>& args);

}  // namespace qvbase
