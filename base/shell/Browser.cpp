#include "base/shell/Browser.h"

#include "kit/shell/LaunchUrl.h"

namespace qvbase {

bool OpenUrlInDefaultBrowser(const std::string& url, int) { return kit::LaunchUrl(kit::String(url)); }

bool OpenUrlInIE(const std::string&) { return false; }

int GetIEMajorVersion() { return 0; }

}  // namespace qvbase
