#pragma once
// Log records of the program.
//
//   LOG(LS_INFO) << "Load config file " << path << " OK.";
//   LOG(LS_ERROR) << "Save Config error," << what;      // adds "Error(File.cpp:12): "
//   LOG_ERR(LS_WARNING) << "open failed";               // adds " : [0x00000002] No such file..."
//
// Records go nowhere until OpenLogFile is called; then records of Info and above are
// appended to the file. Sensitive records are never written to a file. Writing is thread
// safe; the stream arguments are not evaluated when a record would not be written.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace sys {

enum LoggingSeverity { LS_SENSITIVE = 0, LS_VERBOSE = 1, LS_INFO = 2, LS_WARNING = 3, LS_ERROR = 4 };

// "Sensitive", "Verbose", "Info", "Warning", "Error".
const char* SeverityName(LoggingSeverity severity);

// A log file above this size is started afresh when opened; otherwise it is appended to.
inline constexpr std::int64_t kLogFileRestartBytes = 3 * 1024 * 1024;

// Opens path as the log destination with minimum severity Info (created 0600 when missing).
// Returns false, and leaves logging off, when the file cannot be opened.
bool OpenLogFile(const std::string& path);
void CloseLogFile();
bool IsLogFileOpen();
// Pushes the log file to disk; 0 when no log file is open or the flush failed.
int FlushLogFile();

void SetLogMinSeverity(LoggingSeverity severity);
LoggingSeverity GetLogMinSeverity();
// Whether a record of this severity would be written now.
bool IsLogging(LoggingSeverity severity);
// Switch the thread id and the time stamp of each record on or off (both on by default).
void SetLogThreads(bool on);
void SetLogTimestamps(bool on);

// The parts of one record, as LogMessage fills them.
struct LogRecord {
    std::int64_t elapsedMs = 0;  // since the logging time base (process start)
    std::uint64_t threadId = 0;
    LoggingSeverity severity = LS_INFO;
    std::string_view file;       // may include folders; only the name is written
    int line = 0;
    std::string_view text;
    int systemError = 0;         // 0: no system-error suffix
    bool withTime = true;
    bool withThread = true;
};

// One complete line of the log file, ending with CR LF.
std::string FormatLogRecord(const LogRecord& record);
// The system's message for an error code, trailing white space removed.
std::string SystemErrorText(int error);

// One record, written when the object is destroyed.
class LogMessage {
public:
    LogMessage(const char* file, int line, LoggingSeverity severity, int systemError = 0);
    ~LogMessage();
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;
    std::ostream& stream() { return text; }

private:
    const char* file;
    int line;
    LoggingSeverity severity;
    int systemError;
    std::ostringstream text;
};

// Lets the logging macros be used as one expression statement.
struct LogMessageVoidify {
    void operator&(std::ostream&) {}
};

int LastSystemError();

}  // namespace sys

#define LOG_SEVERITY_(sev, err)                                   \
    !::sys::IsLogging(sev) ? (void)0                          \
                              : ::sys::LogMessageVoidify() &   \
                                    ::sys::LogMessage(__FILE__, __LINE__, sev, err).stream()

// LOG(LS_INFO) << ...: a record of the given severity.
#define LOG(sev) LOG_SEVERITY_(::sys::sev, 0)
// LOG_ERR(LS_ERROR) << ...: a record with the calling thread's last system error (errno).
#define LOG_ERR(sev) LOG_SEVERITY_(::sys::sev, ::sys::LastSystemError())
// LOG_ERR_EX(LS_ERROR, code) << ...: a record with the given system error code.
#define LOG_ERR_EX(sev, err) LOG_SEVERITY_(::sys::sev, err)
