/*
 * Formats log records and appends them to one file shared by the whole process. The logging macros
 * ask IsLogging first, which reads only atomics, so a dropped record costs no lock and no
 * formatting. A record that passes collects its text in a LogMessage, whose destructor formats it
 * and writes it under fileLock. Opening, closing and flushing take the same lock, so the
 * descriptor cannot change during a write.
 */
#include "sys/log/Logging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "sys/file/WholeFile.h"

namespace sys {
namespace {

using Clock = std::chrono::steady_clock;

// A local static is set once, on first use, even with several threads, so a record logged by
// another file's static initializer still finds a valid base.
Clock::time_point TimeBase() {
    static const Clock::time_point base = Clock::now();
    return base;
}
// Takes the time base while the process starts, before any record is written.
[[maybe_unused]] const Clock::time_point takenAtStart = TimeBase();

std::atomic<int> minSeverity{LS_INFO};
// Mirrors whether fileDescriptor is open, so that IsLogging need not take fileLock; both are
// changed together under the lock.
std::atomic<bool> fileOpen{false};
std::atomic<bool> logThreads{true};
std::atomic<bool> logTimestamps{true};

std::mutex fileLock;
int fileDescriptor = -1;  // guarded by fileLock

std::string_view BaseName(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

const char* SeverityName(LoggingSeverity severity) {
    switch (severity) {
    case LS_SENSITIVE: return "Sensitive";
    case LS_VERBOSE: return "Verbose";
    case LS_INFO: return "Info";
    case LS_WARNING: return "Warning";
    case LS_ERROR: return "Error";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

bool OpenLogFile(const std::string& path) {
    struct stat st {};
    // Only a size above the limit restarts the file: 3145728 bytes are kept, 3145729 are cut to
    // none. When stat fails, as for a missing file, nothing is truncated and open decides.
    const bool restart = ::stat(path.c_str(), &st) == 0 && st.st_size > kLogFileRestartBytes;
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (restart ? O_TRUNC : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    std::lock_guard<std::mutex> hold(fileLock);
    // The old file is closed even when the new one could not be opened, so a failed call ends the
    // logging that was running before.
    if (fileDescriptor >= 0) ::close(fileDescriptor);
    fileDescriptor = fd;
    fileOpen = fd >= 0;
    if (fd < 0) return false;
    // Each successful open resets the level, so SetLogMinSeverity has to be called after
    // OpenLogFile to have an effect.
    minSeverity = LS_INFO;
    return true;
}

void CloseLogFile() {
    std::lock_guard<std::mutex> hold(fileLock);
    if (fileDescriptor >= 0) ::close(fileDescriptor);
    fileDescriptor = -1;
    fileOpen = false;
}

bool IsLogFileOpen() { return fileOpen; }

int FlushLogFile() {
    std::lock_guard<std::mutex> hold(fileLock);
    if (fileDescriptor < 0) return 0;
    return ::fdatasync(fileDescriptor) == 0 ? 1 : 0;
}

void SetLogMinSeverity(LoggingSeverity severity) { minSeverity = severity; }
LoggingSeverity GetLogMinSeverity() { return static_cast<LoggingSeverity>(minSeverity.load()); }

bool IsLogging(LoggingSeverity severity) {
    // Sensitive records may carry secrets: they never reach a file.
    return fileOpen.load(std::memory_order_relaxed) && severity > LS_SENSITIVE &&
           severity >= minSeverity.load(std::memory_order_relaxed);
}

void SetLogThreads(bool on) { logThreads = on; }
void SetLogTimestamps(bool on) { logTimestamps = on; }

std::string SystemErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    std::string text = ::strerror_r(error, buffer, sizeof buffer);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string FormatLogRecord(const LogRecord& record) {
    std::string line;
    char buffer[64];
    if (record.withTime) {
        // Three digits are a minimum width: 5 ms gives "[000:005] " and 1234567 ms gives
        // "[1234:567] ".
        std::snprintf(buffer, sizeof buffer, "[%03lld:%03lld] ",
                      static_cast<long long>(record.elapsedMs / 1000),
                      static_cast<long long>(record.elapsedMs % 1000));
        line += buffer;
    }
    if (record.withThread) {
        std::snprintf(buffer, sizeof buffer, "[%llx] ", static_cast<unsigned long long>(record.threadId));
        line += buffer;
    }
    if (record.severity == LS_WARNING || record.severity == LS_ERROR) {
        line += SeverityName(record.severity);
        line += '(';
        line += BaseName(record.file);
        line += ':';
        line += std::to_string(record.line);
        line += "): ";
    }
    line += record.text;
    if (record.systemError != 0) {
        // The cast shows the code's bits as eight hex digits, so 2 becomes 0x00000002 and -1 would
        // become 0xFFFFFFFF.
        std::snprintf(buffer, sizeof buffer, " : [0x%08X] ", static_cast<unsigned>(record.systemError));
        line += buffer;
        line += SystemErrorText(record.systemError);
    }
    line += "\r\n";
    return line;
}

// LOG_ERR calls this while constructing the LogMessage, before the streamed arguments are
// evaluated, so calls made in those cannot change the code that is logged.
int LastSystemError() { return errno; }

LogMessage::LogMessage(const char* file, int line, LoggingSeverity severity, int systemError)
    : file(file), line(line), severity(severity), systemError(systemError) {}

LogMessage::~LogMessage() {
    LogRecord record;
    record.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - TimeBase()).count();
    record.threadId = static_cast<std::uint64_t>(::gettid());
    record.severity = severity;
    record.file = file;
    record.line = line;
    // record.text is only a view, so the string needs a name that lives until the record is
    // formatted; a temporary would leave the view dangling.
    const std::string body = text.str();
    record.text = body;
    record.systemError = systemError;
    record.withTime = logTimestamps;
    record.withThread = logThreads;
    const std::string formatted = FormatLogRecord(record);
    // Formatting is done by now, so threads wait for each other only during the write. The
    // descriptor is tested again because the file may have been closed since IsLogging said yes.
    std::lock_guard<std::mutex> hold(fileLock);
    if (fileDescriptor >= 0) WriteAll(fileDescriptor, formatted);  // a full disk loses the record, never the program
}

}  // namespace sys
