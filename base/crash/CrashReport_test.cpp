#include "base/crash/CrashReport.h"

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
#include <vector>

#include <gtest/gtest.h>

#include "base/sysutil/SysUtil.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::ReadFifo;
using testsupport::ReadText;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

int ReadBadAddress() {
    volatile std::uintptr_t address = 24;
    return *reinterpret_cast<volatile int*>(address);
}

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TMPDIR", root.c_str(), 1);
        unsetenv("MOZ_CRASHREPORTER_DISABLE");
        unsetenv("MOZ_CRASHREPORTER_NO_REPORT");
        dumps = root / ("lobby-" + std::to_string(getuid()) + "-crash");
        fifo = (root / "record.fifo").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        setenv("CRASH_STANDIN_RECORD", fifo.c_str(), 1);
        const char* bin = getenv("LOBBY_BINARY_DIR");
        ASSERT_TRUE(bin) << "run through ctest";
        qvbase::SetCrashReporterProgram(std::string(bin) + "/bin/crash_standin");
    }
    void TearDown() override {
        qvbase::UnsetExceptionHandler();
        unsetenv("TMPDIR");
        unsetenv("CRASH_STANDIN_RECORD");
        unsetenv("MOZ_CRASHREPORTER_DISABLE");
        unsetenv("MOZ_CRASHREPORTER_NO_REPORT");
    }
    // The application's start-up: install, the four annotations, the reporter's variables.
    static void StartUp() {
        if (qvbase::SetExceptionHandler(".", "http://stat.site.test/crash/submit") != 0) _exit(50);
        qvbase::AnnotateCrashReport("ProductName", "澜星游戏大厅");
        qvbase::AnnotateCrashReport("Product", "lobby");
        qvbase::AnnotateCrashReport("Version", "2.3.1.4");
        qvbase::AnnotateCrashReport("Vendor", "澜星网");
        qvbase::SetEnvVar("VESK_CRASHREPORTER_DATA_DIRECTORY", "/home/u/.local/share/lobby");
        qvbase::SetEnvVar("VESK_CRASHREPORTER_RESTART_ARG_0", "/opt/lobby/lobby");
        qvbase::SetEnvVar("VESK_CRASHREPORTER_RESTART_ARG_1", "--crash");
    }
    int CrashChild(void (*crash)() = [] { ReadBadAddress(); }) {
        return testsupport::RunInChild([crash] {
            StartUp();
            crash();
            return 51;
        });
    }
    std::vector<fs::path> Files(const char* extension) const {
        std::vector<fs::path> out;
        if (fs::exists(dumps))
            for (const auto& e : fs::directory_iterator(dumps))
                if (e.path().extension() == extension) out.push_back(e.path());
        return out;
    }

    testsupport::TempDir tmp{"crashreport-test"};
    fs::path root = tmp.path, dumps;
    std::string fifo;
};

TEST_F(CrashReportTest, AnnotationRules) {
    EXPECT_EQ(qvbase::AnnotateCrashReportRaw("Early", "x"), 1) << "before installation";
    ASSERT_EQ(qvbase::SetExceptionHandler(".", "http://stat.site.test/crash/submit"), 0);
    EXPECT_EQ(qvbase::SetExceptionHandler(".", "other"), 2);
    struct Case {
        const char* key;
        std::string value;
        int result;
    } cases[] = {
        {"a=b", "v", 5},
        {"a\nb", "v", 5},
        {"Nul", std::string("a\0b", 3), 5},
        {"Lines", "one\ntwo", 0},
        {"Path", "C:\\dir", 0},
        {"Lines", "again", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qvbase::AnnotateCrashReportRaw(c.key, c.value), c.result) << c.key;
    std::string text = qvbase::CrashAnnotationText();
    EXPECT_NE(text.find("Lines=one\\ntwo\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Path=C:\\\\dir\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ServerURL=http://stat.site.test/crash/submit\n"), std::string::npos);
    EXPECT_EQ(text.find("again"), std::string::npos) << "the first value stays";
    EXPECT_EQ(qvbase::UnsetExceptionHandler(), 0);
    EXPECT_EQ(qvbase::UnsetExceptionHandler(), 1);
    EXPECT_EQ(qvbase::AnnotateCrashReportRaw("Late", "x"), 1);
    EXPECT_TRUE(qvbase::RemoveCrashHandler());
}

TEST_F(CrashReportTest, CrashWritesBothFilesAndStartsTheReporter) {
    int status = CrashChild();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    auto dumpFiles = Files(".dmp");
    ASSERT_EQ(dumpFiles.size(), 1u);
    fs::path dump = dumpFiles[0];
    EXPECT_EQ(fs::status(dumps).permissions() & fs::perms::all, fs::perms::owner_all);

    auto record = Lines(ReadFifo(fifo, 20000));
    std::vector<std::string> expected = {
        "argc=1",
        "arg1=" + dump.string(),
        "dump=present",
        "extra=present",
        "VESK_CRASHREPORTER_DATA_DIRECTORY=/home/u/.local/share/lobby",
        "VESK_CRASHREPORTER_RESTART_ARG_0=/opt/lobby/lobby",
        "VESK_CRASHREPORTER_RESTART_ARG_1=--crash",
    };
    EXPECT_EQ(record, expected);

    auto lines = Lines(ReadText(fs::path(dump).replace_extension(".extra")));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Product=lobby");
    EXPECT_EQ(lines[1], "ProductName=澜星游戏大厅");
    EXPECT_EQ(lines[2], "ServerURL=http://stat.site.test/crash/submit");
    EXPECT_EQ(lines[3].rfind("StartupTime=", 0), 0u);
    EXPECT_EQ(lines[4], "Vendor=澜星网");
    EXPECT_EQ(lines[5], "Version=2.3.1.4");
    EXPECT_EQ(lines[6].rfind("CrashTime=", 0), 0u);
    EXPECT_GE(std::stoll(lines[6].substr(10)), std::stoll(lines[3].substr(12)));
}

TEST_F(CrashReportTest, NoReportWritesFilesOnly) {
    setenv("MOZ_CRASHREPORTER_NO_REPORT", "1", 1);
    int status = CrashChild();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the report path always exits with 1";
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(Files(".dmp").size(), 1u);
    EXPECT_EQ(Files(".extra").size(), 1u);
}

TEST_F(CrashReportTest, DisabledInstallsNothing) {
    setenv("MOZ_CRASHREPORTER_DISABLE", "1", 1);
    EXPECT_TRUE(qvbase::InstallCrashHandler());
    EXPECT_FALSE(qvbase::AnnotateCrashReport("Product", "lobby"));
    EXPECT_EQ(qvbase::AnnotateCrashReportRaw("Product", "lobby"), 1);
    EXPECT_EQ(qvbase::UnsetExceptionHandler(), 1);
    // An abort: the sanitizers leave it alone, so only our handler could catch it.
    int status = CrashChild([] { abort(); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_TRUE(Files(".dmp").empty());
    EXPECT_TRUE(Files(".extra").empty());
}

TEST_F(CrashReportTest, UnsafeTemporaryFolderIsRefused) {
    fs::create_directory(dumps);
    fs::permissions(dumps, fs::perms::all);  // open to everyone: not ours to use
    EXPECT_EQ(qvbase::SetExceptionHandler(".", ""), 4);
    fs::permissions(dumps, fs::perms::owner_all);
    EXPECT_EQ(qvbase::SetExceptionHandler(".", ""), 0);
    EXPECT_EQ(qvbase::CrashAnnotationText().rfind("StartupTime=", 0), 0u) << "no ServerURL without a URL";
}

}  // namespace
