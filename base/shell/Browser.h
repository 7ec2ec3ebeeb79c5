#pragma once
// Opening pages in the user's browser. The kit's LaunchUrl (kit/shell/LaunchUrl.h) is the
// entry the program calls; these are the named forms behind it.
#include <string>

namespace qvbase {

// Opens an http or https address in the default browser; the show command has no meaning
// here. False for other addresses or when no browser could be started.
bool OpenUrlInDefaultBrowser(const std::string& url, int showCommand);
// There is no fixed browser to fall back on here: always false.
bool OpenUrlInIE(const std::string& url);
// No such browser version exists here: 0.
int GetIEMajorVersion();

}  // namespace qvbase
