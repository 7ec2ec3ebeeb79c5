#pragma once
#include <climits>
#include "kit/draw/Draw.h"

namespace kit {

// Text cut to the characters that fit cx, followed by the ellipsis when anything was cut
// (the ellipsis's width is reserved first). n: bytes of text, -1 all.
void DrawTextEllipsis(Draw& w, int x, int y, int cx, const String& text, const String& ellipsis, Font font = StdFont(),
                      Color ink = Black(), int n = -1);
// The prefix of text (in bytes) that DrawTextEllipsis would draw before its ellipsis.
int FitTextBytes(const String& text, int cx, Font font);

// Tab-and-line text: lines break at '\n' and, when cx is given, wrap at the last place the
// line-break rules allow that keeps a line within cx (after a blank, between CJK characters, never
// before closing or after opening punctuation; a word longer than cx breaks between characters);
// tabs advance to the next multiple of four widths of 'x'. The access key's first occurrence is
// underlined. Time is linear in the text's length.
Size GetTLTextSize(const String& text, Font font = StdFont(), int cx = INT_MAX);
void DrawTLText(Draw& w, int x, int y, int cx, const String& text, Font font = StdFont(), Color ink = Black(),
                int accesskey = 0);

// Label text: tab-and-line text whose access key is the character after the first single '&'
// ("&&" stands for '&').
Size GetSmartTextSize(const String& text, Font font = StdFont(), int cx = INT_MAX);
void DrawSmartText(Draw& w, int x, int y, int cx, const String& text, Font font = StdFont(), Color ink = Black(),
                   int accesskey = 0);
// Splits a label into its shown text and its access key (upper-cased, 0 for none).
String ExtractAccessKey(const String& label, int& accesskey);

}  // namespace kit
