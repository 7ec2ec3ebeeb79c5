#include "lobby/client/Relaunch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "kit/core/App.h"
#include "kit/core/Path.h"
#include "sys/file/WholeFile.h"
#include "sys/lock/NamedLock.h"
#include "sys/log/Logging.h"
#include "sys/process/Spawn.h"

namespace lobby {

namespace {

constexpr char kHandOverLeaf[] = "handover";
constexpr char kTicketPrefix[] = "ticket";

bool IsTicketFileName(const std::string& name) {
    if (name.size() <= sizeof kTicketPrefix - 1 || name.rfind(kTicketPrefix, 0) != 0) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

std::string LobbyProgramPath() { return kit::GetExeDirFile("lobby"); }

std::vector<std::string> NonAutomaticArguments(const std::string& program) {
    return {program, "/nonautomaticlogin"};
}

std::vector<std::string> RegisteredArguments(const std::string& program, const std::string& ticket, int uid,
                                             const std::string& name) {
    std::string file = WriteTicketFile(ticket);
    if (file.empty()) return {};
    return {program, "/registerstart", "/tfile=" + file, "/id=" + std::to_string(uid), "/name=" + name};
}

std::string WriteTicketFile(const std::string& ticket) {
    std::string folder = sys::PrivateRuntimeFolder(kHandOverLeaf);
    if (folder.empty()) return {};
    std::string path = folder + "/" + kTicketPrefix + "XXXXXX";
    int fd = mkostemp(path.data(), O_CLOEXEC);  // 0600, a fresh name
    if (fd < 0) return {};
    bool written = sys::WriteAll(fd, ticket) && fsync(fd) == 0;
    close(fd);
    if (!written) {
        unlink(path.c_str());
        return {};
    }
    std::string name = path.substr(folder.size() + 1);
    if (IsTicketFileName(name)) return name;
    unlink(path.c_str());  // mkostemp's letters fall outside what the reader accepts
    return {};
}

std::string TakeTicketFile(const std::string& fileName) {
    if (!IsTicketFileName(fileName)) return {};
    std::string folder = sys::PrivateRuntimeFolder(kHandOverLeaf);
    if (folder.empty()) return {};
    std::string path = folder + "/" + fileName;
    std::string ticket;
    if (!sys::ReadWholeFile(path, ticket, false)) return {};
    unlink(path.c_str());
    return ticket;
}

bool StartLobbyProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    bool started = sys::SpawnProcess(argv);
    if (!started) LOG_ERR(LS_WARNING) << "cannot start " << argv[0];
    return started;
}

}  // namespace lobby
