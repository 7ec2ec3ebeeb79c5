// The packed pictures skin_art drew, linked in as they are.
#include "PicturesStamp.h"   // generated: SKIN_PICTURES_BLOB (its path) and SKIN_PICTURES_STAMP

// The stamp is part of the unit's text, so a compiler cache never serves this object for
// other pictures.
extern "C" const char skin_pictures_stamp[] = SKIN_PICTURES_STAMP;

__asm__(".section .rodata.skin_pictures,\"a\",@progbits\n"
        ".balign 16\n"
        ".globl skin_pictures_begin\n"
        ".hidden skin_pictures_begin\n"
        "skin_pictures_begin:\n"
        ".incbin \"" SKIN_PICTURES_BLOB "\"\n"
        ".globl skin_pictures_end\n"
        ".hidden skin_pictures_end\n"
        "skin_pictures_end:\n"
        ".previous\n");
