// Snapshot folders on disk, without a page: a stand-in writer saves a numbered page.
#include "ctrls/webctrl/Snapshot.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "ctrls/webctrl/IECtrl.h"

namespace ctrls::snapshot {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/webctrl-snap-XXXXXX";
        path = std::string(mkdtemp(tmpl)) + "/";
    }
    ~TempDir() {
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(path, ec)) chmod(e.path().c_str(), 0755);
        fs::remove_all(path, ec);
    }
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

auto Writer(const std::string& text) {
    return [text](const std::string& path) {
        std::ofstream out(path);
        out << text;
        return static_cast<bool>(out);
    };
}

void SetTime(const std::string& path, time_t sec) {
    timespec t[2] = {{sec, 0}, {sec, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), t, 0), 0);
}

TEST(Snapshot, SavesAlternateAndLoadOpensTheNewest) {
    TempDir d;
    const char* b = d.path.c_str();
    EXPECT_EQ(PageToLoad(b), "");
    Save(b, 4, Writer("one"));
    EXPECT_EQ(Read(d.path + "tlh0/index.html"), "one");
    EXPECT_TRUE(fs::exists(d.path + "tlh0/____VALID____"));
    EXPECT_FALSE(fs::exists(d.path + "tlh1/____VALID____"));
    SetTime(d.path + "tlh0/____VALID____", 1000);
    Save(b, 4, Writer("two"));
    EXPECT_EQ(Read(d.path + "tlh1/index.html"), "two");
    SetTime(d.path + "tlh1/____VALID____", 2000);
    EXPECT_EQ(PageToLoad(b), d.path + "tlh1/index.html");
    Save(b, 4, Writer("three"));
    EXPECT_EQ(Read(d.path + "tlh0/index.html"), "three");
    SetTime(d.path + "tlh0/____VALID____", 3000);
    EXPECT_EQ(Read(d.path + "tlh1/index.html"), "two");
    EXPECT_EQ(PageToLoad(b), d.path + "tlh0/index.html");
}

TEST(Snapshot, EqualMarkerTimesSaveIntoZeroAndLoadOne) {
    TempDir d;
    const char* b = d.path.c_str();
    Save(b, 4, Writer("a"));
    Save(b, 4, Writer("b"));
    SetTime(d.path + "tlh0/____VALID____", 5000);
    SetTime(d.path + "tlh1/____VALID____", 5000);
    EXPECT_EQ(PageToLoad(b), d.path + "tlh1/index.html");
    Save(b, 4, Writer("c"));
    EXPECT_EQ(Read(d.path + "tlh0/index.html"), "c");
}

TEST(Snapshot, ReadyStatesBelowCompleteSaveNothing) {
    TempDir d;
    Save(d.path.c_str(), 1, Writer("x"));
    EXPECT_FALSE(fs::exists(d.path + "tlh0"));
    Save(d.path.c_str(), 3, Writer("x"));
    EXPECT_TRUE(fs::is_directory(d.path + "tlh0"));
    EXPECT_TRUE(fs::is_directory(d.path + "tlh1"));
    EXPECT_FALSE(fs::exists(d.path + "tlh0/index.html"));
    EXPECT_EQ(PageToLoad(d.path.c_str()), "");
}

TEST(Snapshot, FailedPageSaveLeavesTheFolderInvalidAndTheOtherIntact) {
    TempDir d;
    const char* b = d.path.c_str();
    Save(b, 4, Writer("good"));
    Save(b, 4, [](const std::string&) { return false; });
    EXPECT_FALSE(fs::exists(d.path + "tlh1/____VALID____"));
    EXPECT_EQ(PageToLoad(b), d.path + "tlh0/index.html");
    EXPECT_EQ(Read(d.path + "tlh0/index.html"), "good");
}

TEST(Snapshot, ClearingKeepsReadOnlyFilesAndReportsAFolderItCannotRemove) {
    TempDir d;
    std::string f = d.path + "tlh0/";
    fs::create_directories(f + "nested");
    std::ofstream(f + "plain.txt") << "x";
    std::ofstream(f + "keep.txt") << "x";
    std::ofstream(f + "nested/ro.txt") << "x";
    std::ofstream(f + ".hidden") << "x";
    chmod((f + "keep.txt").c_str(), 0444);
    chmod((f + "nested/ro.txt").c_str(), 0444);
    EXPECT_FALSE(ClearDirectory(f));
    EXPECT_TRUE(fs::exists(f + "keep.txt"));
    EXPECT_TRUE(fs::exists(f + "nested/ro.txt"));
    EXPECT_TRUE(fs::exists(f + ".hidden"));
    // The save goes on into the partly cleared folder.
    Save(d.path.c_str(), 4, Writer("page"));
    EXPECT_EQ(Read(f + "index.html"), "page");
    EXPECT_TRUE(fs::exists(f + "____VALID____"));
    EXPECT_TRUE(fs::exists(f + "keep.txt"));
    // Without the read-only file the nested folder goes too.
    chmod((f + "nested/ro.txt").c_str(), 0644);
    EXPECT_TRUE(ClearDirectory(f));
    EXPECT_FALSE(fs::exists(f + "nested"));
    EXPECT_FALSE(fs::exists(f + "____VALID____"));
    EXPECT_TRUE(ClearDirectory(d.path + "missing/"));
}

TEST(Snapshot, BasePathIsAPrefix) {
    EXPECT_EQ(Folder(nullptr, 0), "tlh0/");
    EXPECT_EQ(Folder("", 1), "tlh1/");
    EXPECT_EQ(Folder("/tmp/base", 0), "/tmp/basetlh0/");
    TempDir d;
    std::string prefix = d.path + "snap";
    Save(prefix.c_str(), 4, Writer("p"));
    EXPECT_EQ(Read(d.path + "snaptlh0/index.html"), "p");
    // An empty base means the current folder.
    char old[4096];
    ASSERT_TRUE(getcwd(old, sizeof old));
    ASSERT_EQ(chdir(d.path.c_str()), 0);
    Save("", 4, Writer("here"));
    std::string loaded = PageToLoad(nullptr);
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(Read(d.path + "tlh0/index.html"), "here");
    EXPECT_EQ(loaded, "tlh0/index.html");
}

TEST(FavIcon, ResolvesAgainstTheLocation) {
    struct Row {
        std::vector<String> links;
        const char* location;
        const char* want;
    } rows[] = {
        {{"/i.ico"}, "http://www.a.test:8080/p/q.html?x=1#f", "http://www.a.test:8080/i.ico"},
        {{"i.ico"}, "http://www.a.test/p/", "http://www.a.testi.ico"},
        {{"https://cdn.test/x.ico"}, "http://www.a.test/", "https://cdn.test/x.ico"},
        {{"/one.ico", "/two.ico"}, "http://h.test/", "http://h.test/two.ico"},
        {{"/i.ico"}, "", "/i.ico"},
        {{}, "http://h.test/a/b?c#d", "http://h.test/favicon.ico"},
        {{}, "", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(ResolveFavIconUrl(r.links, r.location), r.want) << r.location;
}

}  // namespace
}  // namespace ctrls::snapshot
