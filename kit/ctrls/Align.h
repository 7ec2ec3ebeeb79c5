#pragma once

namespace kit {

// Text and label alignment, the numbers skins store.
enum { ALIGN_NULL, ALIGN_LEFT, ALIGN_TOP = ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT, ALIGN_BOTTOM = ALIGN_RIGHT, ALIGN_JUSTIFY };

// The offset of an item of size n inside space s under an alignment (null counts as centre).
inline int AlignOffset(int align, int s, int n) {
    return align == ALIGN_LEFT ? 0 : align == ALIGN_RIGHT ? s - n : (s - n) / 2;
}

}  // namespace kit
