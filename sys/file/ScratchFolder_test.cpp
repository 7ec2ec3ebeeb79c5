#include "sys/file/ScratchFolder.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// What a killed run left and what the work wrote go with the folder; what a link inside points
// at stays.
TEST(ScratchFolder, LeavesNothingBehindAndFollowsNoLink) {
    testsupport::TempDir tmp("scratch");
    const fs::path parent = tmp.path, outside = tmp.path / "outside";
    fs::create_directories(outside / "deep");
    testsupport::WriteText(outside / "deep" / "keep", "keep");
    fs::create_directories(parent / "work" / "stale");
    testsupport::WriteText(parent / "work" / "stale" / "old", "old");
    {
        sys::ScratchFolder scratch(parent.string(), "work");
        ASSERT_TRUE(scratch.IsOpen());
        EXPECT_EQ(scratch.Path(), (parent / "work").string());
        EXPECT_TRUE(fs::is_empty(scratch.Path())) << "what a killed run left is gone";
        EXPECT_EQ(fs::status(scratch.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
        fs::create_directories(parent / "work" / "a" / "b");
        testsupport::WriteText(parent / "work" / "a" / "b" / "file", std::string(5000, 'z'));
        fs::create_directory_symlink(outside, parent / "work" / "a" / "link");
        fs::create_symlink(outside / "deep" / "keep", parent / "work" / "filelink");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(parent / "work")));
    EXPECT_EQ(testsupport::ReadText(outside / "deep" / "keep"), "keep");

    // The name given in place of the folder may be a link itself: the link goes, not its target.
    fs::create_directory_symlink(outside, parent / "work");
    {
        sys::ScratchFolder scratch(parent.string(), "work");
        ASSERT_TRUE(scratch.IsOpen());
        EXPECT_FALSE(fs::is_symlink(parent / "work"));
    }
    EXPECT_EQ(testsupport::ReadText(outside / "deep" / "keep"), "keep");

    for (const char* bad : {"", ".", "..", "a/b"})
        EXPECT_FALSE(sys::ScratchFolder(parent.string(), bad).IsOpen()) << bad;
    EXPECT_FALSE(sys::ScratchFolder((parent / "missing").string(), "work").IsOpen());
}

}  // namespace
