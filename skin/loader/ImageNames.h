/*
 * Declares the four name tables with fixed bounds, from which MakeList deduces their sizes.
 */
#pragma once
#include <iterator>

namespace skin {

extern const char* const kSkinDefaultNames[334];
extern const char* const kAppImgsNames[37];
extern const char* const kAccountResNames[14];
extern const char* const kRoundRectImgsNames[2];

}  // namespace skin
