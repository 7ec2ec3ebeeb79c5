#pragma once
// The settings window's pictures, registered as the image list "ConfigRes" on first use.
#include "kit/image/Iml.h"

namespace lobby {

struct ConfigRes {
    static kit::Iml& Iml();
    static kit::Image Get(const char* name) { return Iml().Get(kit::String(name)); }
};

}  // namespace lobby
