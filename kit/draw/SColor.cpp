/*
 * One macro list yields, for each system colour, a slot with its default, the getter, the _Write
 * setter and the reset. A slot holds the raw colour in an atomic, so threads can read and write it
 * without a lock.
 */
#include "kit/draw/SColor.h"
#include <atomic>

namespace kit {
namespace {

struct SColorSlot {
    Color initial;
    std::atomic<std::uint32_t> raw;
    explicit SColorSlot(Color c) : initial(c), raw(c.GetRaw()) {}
    // Relaxed order is enough for one value by itself; it promises nothing about the order in
    // which another thread sees two colours change.
    Color Get() const { return Color::FromRaw(raw.load(std::memory_order_relaxed)); }
    void Set(Color c) { raw.store(c.GetRaw(), std::memory_order_relaxed); }
    void Reset() { Set(initial); }
};

// A colour added here also needs its KIT_SCOLOR line in SColor.h, or other sources cannot call it.
#define KIT_SCOLOR_SLOTS(X)                   \
    X(SColorPaper, Color(255, 255, 255))      \
    X(SColorText, Color(0, 0, 0))             \
    X(SColorFace, Color(240, 240, 240))       \
    X(SColorHighlight, Color(51, 153, 255))   \
    X(SColorHighlightText, Color(255, 255, 255)) \
    X(SColorMenu, Color(240, 240, 240))       \
    X(SColorMenuText, Color(0, 0, 0))         \
    X(SColorMenuMark, Color(51, 153, 255))    \
    X(SColorMark, Color(51, 153, 255))        \
    X(SColorInfo, Color(255, 255, 225))       \
    X(SColorInfoText, Color(0, 0, 0))         \
    X(SColorDisabled, Color(109, 109, 109))   \
    X(SColorLight, Color(255, 255, 255))      \
    X(SColorLabel, Color(0, 0, 0))            \
    X(SColorShadow, Color(160, 160, 160))     \
    X(SColorLtFace, Color(227, 227, 227))     \
    X(SColorDkShadow, Color(105, 105, 105))

// The local static is built at the first call, so a colour read during another source's static
// initialisation already has its default.
#define KIT_SLOT(name, initial)             \
    SColorSlot& name##Slot() {              \
        static SColorSlot slot{initial};    \
        return slot;                        \
    }
KIT_SCOLOR_SLOTS(KIT_SLOT)
#undef KIT_SLOT

}  // namespace

#define KIT_SCOLOR_DEF(name, initial)                          \
    Color name() { return name##Slot().Get(); }                \
    void name##_Write(Color c) { name##Slot().Set(c); }
KIT_SCOLOR_SLOTS(KIT_SCOLOR_DEF)
#undef KIT_SCOLOR_DEF

void ResetSColors() {
#define KIT_SCOLOR_RESET(name, initial) name##Slot().Reset();
    KIT_SCOLOR_SLOTS(KIT_SCOLOR_RESET)
#undef KIT_SCOLOR_RESET
}

}  // namespace kit
