#pragma once
// What the GTK backend's files share: the window maker its desktop calls, the sockets its
// windows hold, the modifier bits.
#include <cstdint>
#include <memory>
#include "kit/host/HostWindow.h"

typedef struct _GtkWidget GtkWidget;

namespace kit::host::gtk {

std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options);
// The container of a window's native child windows (a GtkFixed over the kit's painting).
GtkWidget* SocketLayer(HostWindow& window);
// A native child window in that container.
std::unique_ptr<HostSocket> CreateSocket(GtkWidget* layer);
// The data key under which an in-process container names the socket it stands over.
inline constexpr const char* kContainerSocketKey = "kit-container-socket";
// The kit's K_SHIFT, K_CTRL, K_ALT and K_MOUSE... bits of a GDK modifier state.
std::uint32_t ModifierFlags(unsigned state);

}  // namespace kit::host::gtk
