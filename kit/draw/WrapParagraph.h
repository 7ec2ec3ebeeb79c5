#pragma once
// Kit-internal: wrapping one line of text to a width.
#include <vector>
#include "kit/draw/Font.h"

namespace kit {

// The lines one paragraph (a text without '\n') wraps into at cx pixels. A line ends at the last
// place where the line-break rules allow a break (after a blank, between CJK characters; never
// before closing punctuation such as "。" or after opening punctuation such as "「") that keeps
// it within cx, and the blanks there are dropped; with no such place, after the last whole
// character that fits, at least one. Blanks at a line's end may pass cx. Tabs advance to the next
// multiple of tabWidth. Malformed UTF-8 becomes U+FFFD. Time and memory are linear in the length.
std::vector<String> WrapParagraph(const String& paragraph, const Font& font, int cx, int tabWidth);

}  // namespace kit
