#pragma once
// Making a skin current: the built-in one at start-up, a skin text with its pictures, or a
// skin package (a folder, or a zip beside it); the menu style that follows the skin; and the
// start-up sequence of the skin system.
#include <string>
#include <vector>
#include "kit/core/String.h"
#include "kit/image/Iml.h"

namespace skin {

// Start-up, once per process and before the first window: the image lists take the built-in
// pictures and are registered with the kit, the menu style joins WhenSysColors, destroyed
// controls leave the binding registry, the standard font becomes 12 pixels high,
// ApplySystemColors becomes the kit's skin function (and runs at once), and colorizing is
// connected. Later calls do nothing.
void InitSkinSystem();

// The text (INFO) becomes the skin with the pictures of images registered as "@<name>.png":
// the skin folder is cleared, the tree replaced, caches reset, pictures registered, base
// colours and system colours read and every bound control loaded again. A text that does not
// parse changes nothing else (the folder stays cleared).
void LoadSkinText(const std::string& text, const kit::Iml& images);

// The built-in skin: its text and the SkinDefault pictures.
void LoadDefaultSkin();

// A skin package: the folder's "skin.info", else the one in "<folder>.zip". Every node, key
// and picture the package lacks, or names a picture or node it does not have, keeps the
// built-in skin's; a package whose text cannot be read leaves the current skin in force (the
// folder stays set, so its pictures are still looked up there).
void LoadSkin(const kit::String& path);

// The names of the skin packages in folder: each sub-folder, and each "*.zip" file without
// its extension (case ignored); entries whose name begins with "." and anything else are
// left out. In the order the folder lists them; at most 1,000,000 entries are looked at.
std::vector<kit::String> ListSkins(const kit::String& folder);

// The lobby's handler of WhenSysColors: the kit's text and highlight colours, and the menu
// style from the skin node "Menu".
void ApplyMenuStyle();

}  // namespace skin
