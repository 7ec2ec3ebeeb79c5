#include "tavlin/service/ServiceUpdater.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "base/http/HttpReq.h"
#include "base/sysutil/SysUtil.h"
#include "base/util/TextUtil.h"
#include "kit/core/Path.h"
#include "sys/file/ScratchFolder.h"
#include "sys/zip/Unzip.h"
#include "tavlin/service/ServiceLink.h"

namespace qvbase {

namespace {

constexpr int kDownloadTimeValue = 1800000;
// What Obtain answers when a signed program is in place: it is started next.
constexpr ServiceUpdateResult kInPlace = ServiceUpdateResult::Started;
// The package is extracted here first; only a signed program and its signature leave it.
constexpr char kUnpackFolder[] = "TavLinServicePackage.unpack";
// The package holds one program and its signature: what extraction may write is bounded far
// below what a small archive of zeros can unfold to.
constexpr sys::UnzipLimits kPackageUnzipLimits{64ull << 20, 64ull << 20, 100};

std::string Join(const std::string& folder, const char* name) { return folder + "/" + name; }
std::string SigOf(const std::string& path) { return path + ".sig"; }

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

void DeleteProgram(const std::string& program) {
    unlink(program.c_str());
    unlink(SigOf(program).c_str());
}

// The lock a run holds: UpdateLocker opened, locked and checked to still be the file on disk.
class UpdateLock {
public:
    explicit UpdateLock(std::string path) : path(std::move(path)) {
        for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
            int f = open(this->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (f < 0) return;
            if (flock(f, LOCK_EX | LOCK_NB) != 0) {
                close(f);
                return;  // another run holds it
            }
            struct stat held, onDisk;
            if (fstat(f, &held) == 0 && stat(this->path.c_str(), &onDisk) == 0 && held.st_ino == onDisk.st_ino &&
                held.st_dev == onDisk.st_dev) {
                fd = f;
            } else {
                close(f);  // removed by its last holder while we waited for it; take the new one
            }
        }
    }
    ~UpdateLock() {
        if (fd < 0) return;
        unlink(path.c_str());
        close(fd);
    }
    bool Held() const { return fd >= 0; }

private:
    std::string path;
    int fd = -1;
};

// Copies src (and its signature) over dst through fresh files and renames.
bool CopyProgram(const std::string& src, const std::string& dst) {
    kit::String program, signature;
    bool ok1 = false, ok2 = false;
    program = kit::LoadFile(src, &ok1);
    signature = kit::LoadFile(SigOf(src), &ok2);
    if (!ok1 || !ok2) return false;
    return kit::SaveFile(SigOf(dst), signature, 0600) && kit::SaveFile(dst, program, 0700);
}

// Extracts the package into a folder of its own and moves the program and its signature into
// the data folder only when they pass the signature test; the folder goes in every case.
bool InstallFromPackage(const ServiceUpdateJob& job, const std::string& package, const std::string& program) {
    sys::ScratchFolder unpack(job.dataFolder, kUnpackFolder);
    if (!unpack.IsOpen()) return false;
    std::string unpacked = Join(unpack.Path(), kServiceProgram);
    if (!sys::UnzipToFolder(package, unpack.Path(), kPackageUnzipLimits) || !HasEmbeddedSignature(unpacked))
        return false;
    return rename(SigOf(unpacked).c_str(), SigOf(program).c_str()) == 0 &&
           rename(unpacked.c_str(), program.c_str()) == 0 && HasEmbeddedSignature(program);
}

// A signed program in place, or why there is none.
ServiceUpdateResult Obtain(const ServiceUpdateJob& job, const std::string& program) {
    if (HasEmbeddedSignature(program)) return kInPlace;
    DeleteProgram(program);

    std::string ready = Join(job.currentFolder, kServiceProgram);
    if (!job.currentFolder.empty() && ready != program && HasEmbeddedSignature(ready) && CopyProgram(ready, program) &&
        HasEmbeddedSignature(program))
        return kInPlace;

    DeleteProgram(program);
    std::string package = Join(job.dataFolder, kServicePackage);
    if (job.packageUrl.empty() || !DownloadToFile(job.packageUrl, package, kDownloadTimeValue))
        return ServiceUpdateResult::NoProgram;
    bool installed = InstallFromPackage(job, package, program);
    unlink(package.c_str());
    if (installed) return kInPlace;
    DeleteProgram(program);
    return ServiceUpdateResult::PackageRefused;
}

bool Start(const std::string& program) {
    // Zip entries carry no mode; the verified program is made runnable by its owner only.
    if (chmod(program.c_str(), 0700) != 0) return false;
    return StartProcessAtIntegrity(Utf8ToWide("\"" + program + "\""), 0);
}

}  // namespace

void DefaultUpdaterPause(int) { std::this_thread::sleep_for(std::chrono::milliseconds(3000)); }

ServiceUpdateResult RunServiceUpdate(const ServiceUpdateJob& job) {
    if (job.dataFolder.empty() || !kit::RealizeDirectory(job.dataFolder, 0700))
        return ServiceUpdateResult::NoFolder;

    std::string locker = Join(job.dataFolder, kUpdateLocker);
    if (Exists(locker)) {
        for (int pause = 1; pause <= job.lockPauses; ++pause) {
            if (job.pause) job.pause(pause);
            if (!Exists(locker)) break;
        }
        // A lock left behind by a run that died is taken over below; a live run keeps it.
    }
    UpdateLock lock(locker);
    if (!lock.Held()) return ServiceUpdateResult::Busy;

    std::string program = Join(job.dataFolder, kServiceProgram);
    ServiceUpdateResult obtained = Obtain(job, program);
    if (obtained != kInPlace) return obtained;
    return Start(program) ? ServiceUpdateResult::Started : ServiceUpdateResult::StartFailed;
}

}  // namespace qvbase
