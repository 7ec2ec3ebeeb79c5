#pragma once
// A container in the top window's own widget tree that takes a child window's place, for
// content of this process that cannot live inside the child window itself (a web view in a
// plug of the same process never paints). The container is opaque to its callers.
#include <cstdint>
#include <functional>

namespace kit::host {

struct InProcessContainer;

// Creates a container over the child window `socket` (a kit child-window handle) that
// follows its position, size and visibility; the child window itself stays unmapped.
// `focused` runs whenever what the container holds takes the keyboard (a click into it).
// Null when the handle is no child window placed in a top window.
InProcessContainer* CreateInProcessContainer(std::uint32_t socket, const char* name, std::function<void()> focused);
// Destroys the container and maps the child window again.
void DestroyInProcessContainer(InProcessContainer* container, std::uint32_t socket);

}  // namespace kit::host
