#include "sys/crash/CrashHandler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::ReadFifo;
using testsupport::ReadText;

namespace {

// An address no one maps: reading it faults without tripping the sanitizers' null checks.
int ReadBadAddress() {
    volatile std::uintptr_t address = 16;
    return *reinterpret_cast<volatile int*>(address);
}

class CrashHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dumps = root / "dumps";
        fs::create_directory(dumps);
        fs::permissions(dumps, fs::perms::owner_all);
        fifo = (root / "reporter.fifo").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        reporter = root / "reporter";
        std::ofstream(reporter) << "#!/bin/sh\necho \"$# $1\" > '" << fifo << "'\n";
        fs::permissions(reporter, fs::perms::owner_all);
    }

    // Runs crash() in a child with the handler installed; answers its wait status.
    int RunChild(bool report, const std::string& annotations, const std::function<void()>& crash) {
        return testsupport::RunInChild([&] {
            sys::CrashSetup setup{dumps.string(), reporter.string(), report};
            if (!sys::InstallCrashHandler(setup)) return 50;
            if (!annotations.empty()) sys::SetCrashAnnotationText(annotations);
            crash();
            return 51;
        });
    }
    fs::path Only(const char* extension) const {
        for (const auto& e : fs::directory_iterator(dumps))
            if (e.path().extension() == extension) return e.path();
        return {};
    }

    testsupport::TempDir tmp{"crash-test"};
    fs::path root = tmp.path, dumps, reporter;
    std::string fifo;
};

TEST_F(CrashHandlerTest, FaultWritesDumpAndAnnotationsThenStartsTheReporter) {
    int status = RunChild(true, "Product=lobby\n", [] { ReadBadAddress(); });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    fs::path dump = Only(".dmp");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(ReadFifo(fifo, 20000), "1 " + dump.string() + "\n");

    std::string text = ReadText(dump);
    EXPECT_EQ(text.rfind("LOBBY-CRASH-DUMP 1\nid=" + dump.stem().string() + "\n", 0), 0u);
    EXPECT_NE(text.find("\nsignal=11\n"), std::string::npos);
    EXPECT_NE(text.find("\naddress=0x10\n"), std::string::npos);
    EXPECT_NE(text.find("\nregisters\n"), std::string::npos);
    EXPECT_NE(text.find(fs::read_symlink("/proc/self/exe").string()), std::string::npos) << "modules listed";
    size_t stack = text.find("\nstack 0x");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_GT(text.size() - stack, 1024u) << "raw stack bytes follow";
    EXPECT_EQ(fs::status(dump).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    fs::path extra = Only(".extra");
    ASSERT_EQ(extra.stem(), dump.stem());
    std::string annotations = ReadText(extra);
    EXPECT_EQ(annotations.rfind("Product=lobby\nCrashTime=", 0), 0u) << annotations;
    EXPECT_EQ(annotations.back(), '\n');
}

TEST_F(CrashHandlerTest, WithoutReportTheSignalTakesItsCourse) {
    int status = RunChild(false, "", [] { abort(); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_FALSE(Only(".dmp").empty());
    EXPECT_TRUE(Only(".extra").empty()) << "no annotations, no file";
}

TEST_F(CrashHandlerTest, CrashWhileWritingEndsTheProcess) {
    int status = RunChild(true, "A=1\n", [] {
        sys::SetCrashWriteHookForTests([] { ReadBadAddress(); });
        raise(SIGSEGV);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(Only(".dmp").empty());
    EXPECT_TRUE(Only(".extra").empty()) << "the second crash ended the report";
}

TEST_F(CrashHandlerTest, CrashOnAnotherThread) {
    int status = RunChild(true, "", [] {
        std::thread([] { raise(SIGBUS); }).join();
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    fs::path dump = Only(".dmp");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(ReadFifo(fifo, 20000), "1 " + dump.string() + "\n");
    EXPECT_NE(ReadText(dump).find("\nsignal=7\n"), std::string::npos);
}

TEST(CrashHandlerSetup, InstallOnceAndPrivateFolder) {
    std::string folder = sys::PrivateCrashFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(sys::IsCrashHandlerInstalled());
    ASSERT_TRUE(sys::InstallCrashHandler({folder, "/nonexistent", true}));
    EXPECT_FALSE(sys::InstallCrashHandler({folder, "/nonexistent", true}));
    EXPECT_EQ(sys::CrashDumpId().size(), 36u);
    EXPECT_TRUE(sys::RemoveCrashHandler());
    EXPECT_FALSE(sys::RemoveCrashHandler());
}

}  // namespace
