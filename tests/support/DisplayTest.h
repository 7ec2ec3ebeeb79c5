#pragma once
// The prelude of tests that need an X display: skipped, not failed, where none is given. Their
// lobby_tests(...) carries DISPLAY, which labels them "display".

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

inline bool HasXDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

}  // namespace testsupport

// Tests that open their own X connection (sys/xwin and the like).
#define SKIP_WITHOUT_X_DISPLAY()                                         \
    do {                                                                 \
        if (!testsupport::HasXDisplay()) GTEST_SKIP() << "no X display"; \
    } while (0)

// Tests of kit windows: also runs the kit on its GTK desktop, and skips when the display cannot
// be opened. The test includes "kit/host/Host.h" and links kit_host.
#define SKIP_WITHOUT_DISPLAY()                                                    \
    do {                                                                          \
        SKIP_WITHOUT_X_DISPLAY();                                                 \
        kit::host::SetBackend(kit::host::Backend::GTK);                           \
        if (!kit::host::HasDisplay()) GTEST_SKIP() << "display cannot be opened"; \
    } while (0)
