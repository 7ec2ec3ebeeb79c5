#pragma once
// X keysyms and the kit's virtual-key numbers (Windows numbering).
#include <cstdint>

namespace kit::host {

// The virtual-key number of an X keysym, 0 when the key has none. Letters map to 'A'..'Z'
// whatever their case; shifted symbols should be looked up by the unshifted keysym.
int KeysymToVirtualKey(unsigned keysym);
// The keysym for a virtual-key number (the unshifted one), 0 when unknown.
unsigned VirtualKeyToKeysym(int vk);

}  // namespace kit::host
