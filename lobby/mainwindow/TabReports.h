#pragma once
// How the main window reads two reports of a tab's page.
#include <cstdint>

namespace lobby {

// The kind a page's new-window request is opened with (lobby::Client::OpenUrl): 3 for the
// flags 2137 (the user's browser), 0 for 2138 and 6, 1 for every other value.
int NewWindowKind(std::uint32_t flags);

// True when the user asked for the new window: a context-menu entry (2137, 2138) or a page's
// request made in answer to the user's input (the user-initiated flag, 0x2).
bool IsUserNewWindow(std::uint32_t flags);

// A navigation error that may mean the site's session ended: an HTTP status from 400 to 505,
// or a network error code from 0x800C0002 to 0x800C0400 (the status as a 32-bit value).
bool IsSessionError(int status);

}  // namespace lobby
