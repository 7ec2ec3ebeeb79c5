// Stand-in background service. Keeps an unmapped window of class "TavLinService", writes its
// handle and process id to serverinfo.bin beside its program file, and answers registrations:
// each 1125 or 1126 record is checked and logged to standin.log (one line per record), and a
// registration is answered with a 1128 record "registered <count>" sent to the client's
// window. Ends on SIGTERM or SIGINT, removing nothing but its window.
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/core/App.h"
#include "kit/native/WindowMessage.h"
#include "sys/file/FileReplacement.h"
#include "sys/xwin/HiddenWindow.h"
#include "tavlin/service/ServiceLink.h"

namespace {

// Set at the start of main, before the first Log, which builds its path from it.
std::string folder;
int registrations = 0;

// Opens, appends and closes for each line, so a reader of the log sees a line as soon as it is
// written. A line that cannot be written is dropped and the service goes on.
void Log(const std::string& line) {
    std::string path = folder + "/standin.log";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) < 0) {
    }
    close(fd);
}

// Lowest byte first: 01 02 00 00 gives 513. The top byte is widened before its shift, because 0x80
// or more shifted by 24 does not fit a signed int.
std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// "<kind> pid=<pid> hwnd=<window> name=<name> path=<program path>"
std::string Describe(const char* kind, const unsigned char* r) {
    // The record is 628 bytes: a path of 260 two-byte units, a name of 100 bytes at 520, the
    // process id at 620 and the window at 624. The path ends at a zero unit or after all 260.
    std::string path;
    for (int i = 0; i < 260 && (r[2 * i] || r[2 * i + 1]); ++i) {
        std::uint32_t unit = r[2 * i] | r[2 * i + 1] << 8;
        path += unit < 0x80 ? char(unit) : '?';
    }
    // The name may fill its 100 bytes with no terminator, hence strnlen.
    std::string name(reinterpret_cast<const char*>(r + 520), strnlen(reinterpret_cast<const char*>(r + 520), 100));
    return std::string(kind) + " pid=" + std::to_string(U32(r + 620)) + " hwnd=" + std::to_string(U32(r + 624)) +
           " name=" + name + " path=" + path;
}

kit::LRESULT Handle(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    if (message != kit::WM_COPYDATA || !lParam) return 0;
    const auto* cds = reinterpret_cast<const kit::COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const unsigned char*>(cds->lpData);
    // Checked before anything is read, since Describe and U32 reach up to byte 627.
    if (cds->cbData != 628 || cds->dwData != 0 || !bytes) {
        Log("bad code=" + std::to_string(wParam) + " size=" + std::to_string(cds->cbData));
        return 0;
    }
    if (wParam == qvbase::kServiceRegister) {
        Log(Describe("register", bytes));
        // Counts up before use, so the first reply is "registered 1". Unregistering does not lower
        // the count.
        std::string reply = "registered " + std::to_string(++registrations);
        kit::SendCopyData(U32(bytes + 624), qvbase::kServiceMessage, 0, reply, 2000);
    } else if (wParam == qvbase::kServiceUnregister) {
        Log(Describe("unregister", bytes));
    } else {
        Log("bad code=" + std::to_string(wParam));
    }
    return 0;
}

bool WriteServerInfo(std::uint32_t window) {
    unsigned char info[8];
    std::uint32_t pid = std::uint32_t(getpid());
    for (int i = 0; i < 4; ++i) {
        // Written lowest byte first on any machine: window 0x01020304 is stored as 04 03 02 01,
        // with the process id after it.
        info[i] = (window >> (8 * i)) & 0xff;
        info[4 + i] = (pid >> (8 * i)) & 0xff;
    }
    return sys::ReplaceFile(folder + "/serverinfo.bin", std::string_view(reinterpret_cast<char*>(info), sizeof info), 0600);
}

// GLib calls this from the main loop and not inside the signal handler, so it may use the loop
// freely.
gboolean Quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    kit::SetCommandLine(argc, argv);
    folder = kit::GetExeFolder();
    auto window = sys::HiddenWindow::Create("TavLinService", "TavLinService");
    if (!window) {
        Log("no display");
        return 1;
    }
    auto endpoint = kit::MessageEndpoint::Open(window->Handle(), qvbase::kServiceLink, qvbase::SERVICE_PROGRAM, Handle);
    if (!endpoint) {
        Log("no endpoint");
        return 1;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGTERM, Quit, loop);
    g_unix_signal_add(SIGINT, Quit, loop);
    // Written only once the endpoint is open, so a client that finds this file can register at
    // once.
    if (!WriteServerInfo(window->Handle())) {
        Log("cannot write serverinfo.bin");
        return 1;
    }
    Log("started pid=" + std::to_string(getpid()) + " hwnd=" + std::to_string(window->Handle()));
    g_main_loop_run(loop);
    // The endpoint closes first, then pending messages get up to a second to go out before the
    // process ends.
    endpoint.reset();
    kit::FlushMessages(1000);
    g_main_loop_unref(loop);
    return 0;
}
