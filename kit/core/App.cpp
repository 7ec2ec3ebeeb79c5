#include "kit/core/App.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "kit/core/Path.h"
#include "sys/desktop/DesktopFolders.h"

extern char** environ;

namespace kit {

namespace {
Vector<String>& Arguments() {
    static Vector<String> args;
    return args;
}
}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
    Vector<String>& args = Arguments();
    args.Clear();
    for (int i = 1; i < argc; ++i) args.Add(String(argv[i] ? argv[i] : ""));
}

const Vector<String>& CommandLine() { return Arguments(); }

const VectorMap<String, String>& Environment() {
    static const VectorMap<String, String> env = [] {
        VectorMap<String, String> m;
        for (char** e = environ; e && *e; ++e) {
            std::string_view s(*e);
            size_t eq = s.find('=');
            if (eq == std::string_view::npos) m.Add(String(s), String());
            else m.Add(String(s.substr(0, eq)), String(s.substr(eq + 1)));
        }
        return m;
    }();
    return env;
}

String GetEnv(std::string_view name) {
    const char* v = std::getenv(std::string(name).c_str());
    return v ? String(v) : String();
}

String GetExeFilePath() {
    static const String path = [] {
        std::string buf(4096, '\0');
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
        return n > 0 ? String(buf.substr(0, size_t(n))) : String();
    }();
    return path;
}

String GetExeFolder() { return GetFileFolder(GetExeFilePath()); }

String GetExeDirFile(std::string_view name) { return AppendFileName(GetExeFolder(), name); }

String GetHomeDirectory() { return String(sys::GetHomeFolder()); }

}  // namespace kit
