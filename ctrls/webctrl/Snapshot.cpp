#include "ctrls/webctrl/Snapshot.h"
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <optional>

namespace ctrls::snapshot {

namespace {
std::optional<timespec> MarkerTime(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mtim;
}
bool Later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}
}  // namespace

std::string Folder(const char* base, int index) {
    return std::string(base ? base : "") + (index == 0 ? "tlh0/" : "tlh1/");
}

bool ClearDirectory(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return true;
    bool ok = true;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (name[0] == '.') continue;  // hidden
        std::string path = folder + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            ClearDirectory(path + "/");
            if (rmdir(path.c_str()) != 0) { ok = false; break; }
        } else if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR)) {
            if (unlink(path.c_str()) != 0) { ok = false; break; }
        }
    }
    closedir(dir);
    return ok;
}

bool SavePageTo(const std::function<bool(const std::string&)>& save, const std::string& folder,
                const std::string& marker) {
    ClearDirectory(folder);
    if (!save(folder + kPage)) return false;
    std::ofstream out(marker, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

void Save(const char* base, int readyState, const std::function<bool(const std::string&)>& save) {
    if (readyState != 3 && readyState != 4) return;
    std::string folder[2] = {Folder(base, 0), Folder(base, 1)};
    for (const std::string& f : folder) {
        struct stat st;
        if (stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) mkdir(f.c_str(), 0755);
    }
    if (readyState != 4) return;
    auto t0 = MarkerTime(folder[0] + kMarker), t1 = MarkerTime(folder[1] + kMarker);
    int target = 0;
    if (t0 && !t1) target = 1;
    else if (t0 && t1) target = Later(*t0, *t1) ? 1 : 0;
    SavePageTo(save, folder[target], folder[target] + kMarker);
}

std::string PageToLoad(const char* base) {
    std::string folder[2] = {Folder(base, 0), Folder(base, 1)};
    auto t0 = MarkerTime(folder[0] + kMarker), t1 = MarkerTime(folder[1] + kMarker);
    if (!t0 && !t1) return "";
    int source = 1;
    if (t0 && (!t1 || Later(*t0, *t1))) source = 0;
    return folder[source] + kPage;
}

}  // namespace ctrls::snapshot
