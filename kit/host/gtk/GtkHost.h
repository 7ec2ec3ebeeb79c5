#pragma once
// What the GTK backend's files share: the window maker its desktop calls, the modifier bits.
#include <cstdint>
#include <memory>
#include "kit/host/HostWindow.h"

namespace kit::host::gtk {

std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options);
// The kit's K_SHIFT, K_CTRL, K_ALT and K_MOUSE... bits of a GDK modifier state.
std::uint32_t ModifierFlags(unsigned state);

}  // namespace kit::host::gtk
