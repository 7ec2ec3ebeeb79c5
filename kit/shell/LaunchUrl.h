#pragma once
// Opening a web page in the user's browser.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/String.h"

namespace kit {

// True for an address the browser may be handed: "http://" or "https://" (any case) followed
// by a host, with no control character or white space anywhere.
bool IsBrowsableUrl(std::string_view url);

// Opens the address in the user's default browser through the desktop's opener
// ("xdg-open", the address as its one argument, no shell). False for any other kind of
// address, and when the opener cannot be started.
bool LaunchUrl(const String& url);

// Opens a folder of the local file system in the user's file manager through the same opener
// ("xdg-open", the folder as its one argument). False unless the path is absolute and names an
// existing folder, and when the opener cannot be started.
bool OpenFolder(const String& folder);

// Tests replace how the opener is started; null restores the real one.
using UrlOpener = std::function<bool(const std::vector<std::string>& argv)>;
void SetUrlOpener(UrlOpener opener);

}  // namespace kit
