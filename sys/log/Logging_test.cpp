/*
 * Checks the record layout with fixed values, then the whole path from the macros to a file on
 * disk. Time and thread id vary from run to run, so the file tests split the log with Lines and
 * compare only what AfterPrefix leaves. The file, the minimum severity and the gate are state of
 * the whole process, which the fixture puts back after each test.
 */
#include "sys/log/Logging.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadText;

// The text after a record's "[sss:mmm] [tid] " prefix, or "<bad prefix>".
std::string AfterPrefix(const std::string& line) {
    // Both lambdas move this one position past what they matched, and the && chain below stops at
    // the first part that does not fit.
    size_t i = 0;
    // Takes as many digits as follow and asks for at least min, so seconds of four digits pass as
    // well. Upper-case hex is refused because thread ids are written in lower case.
    auto digits = [&](size_t min, bool hex) {
        size_t start = i;
        while (i < line.size() && (hex ? std::isxdigit(static_cast<unsigned char>(line[i])) && !std::isupper(static_cast<unsigned char>(line[i]))
                                       : std::isdigit(static_cast<unsigned char>(line[i]))))
            ++i;
        return i - start >= min;
    };
    auto lit = [&](const char* s) {
        for (; *s; ++s, ++i)
            if (i >= line.size() || line[i] != *s) return false;
        return true;
    };
    if (lit("[") && digits(3, false) && lit(":") && digits(3, false) && lit("] [") && digits(1, true) && lit("] "))
        return line.substr(i);
    return "<bad prefix>";
}

// Splits at CR LF and marks what follows the last one, so a record cut short shows up: "a\r\nb"
// gives "a" and "<unterminated>b".
std::vector<std::string> Lines(const std::string& all) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(all.substr(start, end - start));
    if (start != all.size()) lines.push_back("<unterminated>" + all.substr(start));
    return lines;
}

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    // Without this the next test would start with this one's file still open and its level still
    // set.
    void TearDown() override {
        sys::CloseLogFile();
        sys::SetLogMinSeverity(sys::LS_INFO);
    }
    testsupport::TempDir tmp{"logtest"};
    // Members are initialized in the order declared, so tmp has to come before dir, and dir before
    // path.
    fs::path dir = tmp.path, path = dir / "lobby.log";
};

TEST(LogFormat, RecordLayoutPerSeverity) {
    struct Case {
        sys::LoggingSeverity severity;
        std::int64_t ms;
        int error;
        const char* expected;
    };
    // 61234 ms splits into 61 seconds and 234 ms. Only Warning and Error carry a name and a place,
    // and only a nonzero error adds the suffix.
    const Case cases[] = {
        {sys::LS_INFO, 5, 0, "[000:005] [1a2b] hello\r\n"},
        {sys::LS_VERBOSE, 61234, 0, "[061:234] [1a2b] hello\r\n"},
        {sys::LS_WARNING, 1234567, 0, "[1234:567] [1a2b] Warning(Config.cpp:42): hello\r\n"},
        {sys::LS_ERROR, 0, 2, "[000:000] [1a2b] Error(Config.cpp:42): hello : [0x00000002] No such file or directory\r\n"},
    };
    for (const Case& c : cases) {
        sys::LogRecord r;
        r.elapsedMs = c.ms;
        r.threadId = 0x1a2b;
        r.severity = c.severity;
        r.file = "/work/base/config/Config.cpp";
        r.line = 42;
        r.text = "hello";
        r.systemError = c.error;
        EXPECT_EQ(sys::FormatLogRecord(r), c.expected);
    }
}

TEST(LogFormat, SeverityNames) {
    EXPECT_STREQ(sys::SeverityName(sys::LS_SENSITIVE), "Sensitive");
    EXPECT_STREQ(sys::SeverityName(sys::LS_VERBOSE), "Verbose");
    EXPECT_STREQ(sys::SeverityName(sys::LS_INFO), "Info");
    EXPECT_STREQ(sys::SeverityName(sys::LS_WARNING), "Warning");
    EXPECT_STREQ(sys::SeverityName(sys::LS_ERROR), "Error");
}

TEST_F(LoggingTest, ExistingFileIsAppendedUpToThreeMegabytesAndRestartedAbove) {
    struct Case {
        std::int64_t size;  // -1: no file
        bool kept;
    };
    // 3145728 is exactly 3 * 1024 * 1024 and is still appended to; one byte more starts the file
    // afresh.
    for (Case c : {Case{-1, false}, Case{3145728, true}, Case{3145729, false}, Case{10, true}}) {
        SCOPED_TRACE(c.size);
        fs::remove(path);
        if (c.size >= 0) {
            std::ofstream(path) << "old";
            // Growing the file fills it with zero bytes behind "old", so the large sizes need no
            // real text.
            fs::resize_file(path, static_cast<std::uintmax_t>(c.size));
        }
        ASSERT_TRUE(sys::OpenLogFile(path.string()));
        LOG(LS_INFO) << "fresh";
        sys::CloseLogFile();
        const std::string all = ReadText(path);
        if (c.kept) {
            EXPECT_EQ(all.rfind("old", 0), 0u);
            // The file must have grown by exactly one record: the text after the old size, plus 2
            // for the CR LF that Lines takes off.
            EXPECT_EQ(all.size(), static_cast<size_t>(c.size) + Lines(all.substr(static_cast<size_t>(c.size)))[0].size() + 2);
        } else {
            ASSERT_EQ(Lines(all).size(), 1u);
            EXPECT_EQ(AfterPrefix(Lines(all)[0]), "fresh");
        }
        if (c.size < 0) {  // a new log file is private
            EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

TEST_F(LoggingTest, GateDropsLowSeveritiesAndNeverWritesSensitive) {
    int evaluated = 0;
    // Counts how often a streamed argument is evaluated. The macro's conditional skips the whole
    // stream expression for a dropped record, so the count has to stay 0.
    auto count = [&] { return ++evaluated; };
    LOG(LS_ERROR) << "before open " << count();  // no destination yet: nothing happens
    ASSERT_TRUE(sys::OpenLogFile(path.string()));
    LOG(LS_VERBOSE) << "verbose " << count();
    LOG(LS_SENSITIVE) << "password " << count();
    LOG(LS_INFO) << "info";
    // The macro puts its own line into the record, so this has to stay directly above the
    // LOG_ERR_EX call.
    const int warnLine = __LINE__ + 1;
    LOG_ERR_EX(LS_WARNING, 13) << "warn";
    // Even the lowest minimum does not let Sensitive through, since IsLogging refuses it
    // separately; Verbose now passes, which makes the third line.
    sys::SetLogMinSeverity(sys::LS_SENSITIVE);
    LOG(LS_SENSITIVE) << "secret " << count();
    LOG(LS_VERBOSE) << "now verbose";
    EXPECT_EQ(evaluated, 0);
    const std::vector<std::string> lines = Lines(ReadText(path));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(AfterPrefix(lines[0]), "info");
    EXPECT_EQ(AfterPrefix(lines[1]).substr(0, 29), "Warning(Logging_test.cpp:" + std::to_string(warnLine) + ")");
    EXPECT_EQ(AfterPrefix(lines[1]).substr(AfterPrefix(lines[1]).find("): ")), "): warn : [0x0000000D] Permission denied");
    EXPECT_EQ(AfterPrefix(lines[2]), "now verbose");
}

TEST_F(LoggingTest, UnopenableFileLeavesLoggingOff) {
    // OpenLogFile creates a missing file but not a missing folder, so this open fails.
    EXPECT_FALSE(sys::OpenLogFile((dir / "missing" / "lobby.log").string()));
    EXPECT_FALSE(sys::IsLogFileOpen());
    EXPECT_EQ(sys::FlushLogFile(), 0);
    LOG(LS_ERROR) << "goes nowhere";
}

TEST_F(LoggingTest, RecordsFromManyThreadsStayWhole) {
    ASSERT_TRUE(sys::OpenLogFile(path.string()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) LOG(LS_INFO) << "thread " << t << " record " << i << " end";
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(sys::FlushLogFile(), 1);
    const std::vector<std::string> lines = Lines(ReadText(path));
    // Four threads with 200 records each; a lost record or a broken line end would change the
    // count.
    ASSERT_EQ(lines.size(), 800u);
    for (const std::string& line : lines) {
        const std::string text = AfterPrefix(line);
        // Each text has a fixed start and end, so a record written into the middle of another
        // would fail here or in the check below.
        ASSERT_EQ(text.rfind("thread ", 0), 0u) << line;
        ASSERT_EQ(text.substr(text.size() - 4), " end") << line;
    }
}

}  // namespace
