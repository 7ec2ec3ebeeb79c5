#pragma once
// The reference data files under LOBBY_FIXTURES_DIR, which ctest sets for every test. Run
// otherwise, a test that needs one fails with a message instead of guessing a path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// "<fixtures>/<relative>"; empty, with a test failure, when LOBBY_FIXTURES_DIR is not set.
inline std::string FixturePath(const std::string& relative) {
    const char* dir = std::getenv("LOBBY_FIXTURES_DIR");
    if (!dir || !*dir) {
        ADD_FAILURE() << "LOBBY_FIXTURES_DIR is not set: run the tests through ctest, or set it to the "
                         "folder of the reference data files";
        return {};
    }
    return std::string(dir) + "/" + relative;
}

}  // namespace testsupport
