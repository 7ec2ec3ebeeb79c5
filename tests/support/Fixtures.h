#pragma once
// The reference data files under LOBBY_FIXTURES_DIR, which ctest sets for every test. Run
// otherwise, a test that needs one fails with a message instead of guessing a path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// "<fixtures>/<relative>"; a test failure naming the file when LOBBY_FIXTURES_DIR is not set
// (the answer is then empty) or when the file is not there. A caller that reads the file must
// still check what it read before using it: the failure does not end the test.
inline std::string FixturePath(const std::string& relative) {
    const char* dir = std::getenv("LOBBY_FIXTURES_DIR");
    if (!dir || !*dir) {
        ADD_FAILURE() << "LOBBY_FIXTURES_DIR is not set: run the tests through ctest, or set it to the "
                         "folder of the reference data files (needed: " << relative << ")";
        return {};
    }
    std::string path = std::string(dir) + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        ADD_FAILURE() << "missing fixture file " << path << " (LOBBY_FIXTURES_DIR=" << dir << ")";
    return path;
}

}  // namespace testsupport
