#pragma once
// The GTK backend's window maker, used by its desktop (GtkDesktop.cpp) only.
#include <memory>
#include "kit/host/HostWindow.h"

namespace kit::host::gtk {

std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options);

}  // namespace kit::host::gtk
