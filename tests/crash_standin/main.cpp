// Stand-in crash-report program. Started as "<program> <dump path>", it writes what it received
// to $CRASH_STANDIN_RECORD (else "<dump path>.received"): one "name=value" line each for the
// argument count, the first argument, whether the dump and its ".extra" file exist, and the
// VESK_CRASHREPORTER_* variables.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

}  // namespace

int main(int argc, char** argv) {
    std::string dump = argc > 1 ? argv[1] : "";
    std::string extra = dump.size() > 4 ? dump.substr(0, dump.size() - 4) + ".extra" : "";
    std::string text = "argc=" + std::to_string(argc - 1) + "\narg1=" + dump +
                       "\ndump=" + (Exists(dump) ? "present" : "missing") +
                       "\nextra=" + (Exists(extra) ? "present" : "missing") +
                       "\nVESK_CRASHREPORTER_DATA_DIRECTORY=" + Env("VESK_CRASHREPORTER_DATA_DIRECTORY") +
                       "\nVESK_CRASHREPORTER_RESTART_ARG_0=" + Env("VESK_CRASHREPORTER_RESTART_ARG_0") +
                       "\nVESK_CRASHREPORTER_RESTART_ARG_1=" + Env("VESK_CRASHREPORTER_RESTART_ARG_1") + "\n";
    const char* record = std::getenv("CRASH_STANDIN_RECORD");
    std::string path = record && *record ? record : dump + ".received";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 1;
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return ok ? 0 : 1;
}
