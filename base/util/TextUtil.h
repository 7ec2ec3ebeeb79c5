#pragma once
// Numbers out of value texts, text shortening and UTF conversions.

#include <functional>
#include <string>

#include "kit/core/String.h"
#include "kit/core/WString.h"

namespace qvbase {

// Takes the next integer (an optional "-" and the digits after it) out of text: skips to the
// first digit or "-", stores the value in out (a lone "-" gives 0; values beyond the int
// range are held at its ends) and leaves in text what follows. False, with nothing changed,
// for a text without a digit or "-".
bool TakeNextInt(std::string& text, int& out);

// Width in pixels of a text in the caller's font.
using TextWidthFn = std::function<int(const kit::WString& text)>;

// The text when it fits width; otherwise its longest prefix that fits together with "..."
// (with dots) or alone, followed by that suffix. Never splits a surrogate pair.
kit::String EllipsizeText(const kit::String& text, const TextWidthFn& widthOf, int width, bool dots);

// UTF-8 to wide characters (UTF-32 on this platform); malformed bytes become U+FFFD.
bool Utf8ToWString(const char* bytes, int length, std::wstring& out);
bool Utf8ToWString(const std::string& text, std::wstring& out);
// As Utf8ToWString, ending the result at its first NUL character.
std::wstring Utf8ToWide(const std::string& text);
// Wide characters to UTF-8; values that are no character become U+FFFD.
std::string WStringToUtf8(const std::wstring& text);

}  // namespace qvbase
