#include "sys/crash/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

extern char** environ;

namespace sys {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr size_t kAltStackBytes = 256 * 1024;
constexpr size_t kStackCopyBytes = 64 * 1024;

// Everything the handler reads, prepared at installation.
struct HandlerState {
    char dumpPath[PATH_MAX] = {};
    char extraPath[PATH_MAX] = {};
    char reporter[PATH_MAX] = {};
    char id[40] = {};
    bool report = true;
    struct sigaction previous[kSignalCount] = {};
};

HandlerState* state = nullptr;  // set while installed
std::atomic<const std::string*> annotation{nullptr};
std::atomic<long> crashingThread{0};
std::atomic<void (*)()> writeHook{nullptr};

std::mutex setupMutex;
std::vector<std::unique_ptr<std::string>>& KeptTexts() {
    static auto* texts = new std::vector<std::unique_ptr<std::string>>;
    return *texts;
}

// ---- async-signal-safe output: raw system calls only (no interceptors, no allocation) ----

void RawWrite(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        long n = syscall(SYS_write, fd, p, size);
        if (n <= 0) return;
        p += n;
        size -= size_t(n);
    }
}

void Put(int fd, const char* text) { RawWrite(fd, text, strlen(text)); }

void PutNumber(int fd, std::uint64_t value, int base) {
    char buf[24];
    int i = sizeof buf;
    do {
        int digit = int(value % unsigned(base));
        buf[--i] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= unsigned(base);
    } while (value && i > 0);
    if (base == 16) Put(fd, "0x");
    RawWrite(fd, buf + i, sizeof buf - size_t(i));
}

void PutField(int fd, const char* name, std::uint64_t value, int base) {
    Put(fd, name);
    Put(fd, "=");
    PutNumber(fd, value, base);
    Put(fd, "\n");
}

int RawOpen(const char* path, int flags, int mode = 0) {
    return int(syscall(SYS_openat, AT_FDCWD, path, flags | O_CLOEXEC, mode));
}

void RawClose(int fd) { syscall(SYS_close, fd); }

void PutRegisters(int fd, const ucontext_t* uc, std::uintptr_t* sp) {
    Put(fd, "registers\n");
#if defined(__x86_64__)
    static const char* const names[] = {"r8",  "r9",  "r10", "r11", "r12", "r13",    "r14", "r15",
                                        "rdi", "rsi", "rbp", "rbx", "rdx", "rax",    "rcx", "rsp",
                                        "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    for (int i = 0; i < NGREG && i < int(sizeof names / sizeof names[0]); ++i)
        PutField(fd, names[i], std::uint64_t(uc->uc_mcontext.gregs[i]), 16);
    *sp = std::uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        char name[4] = {'x', char('0' + i / 10), char('0' + i % 10), 0};
        PutField(fd, name, uc->uc_mcontext.regs[i], 16);
    }
    PutField(fd, "sp", uc->uc_mcontext.sp, 16);
    PutField(fd, "pc", uc->uc_mcontext.pc, 16);
    *sp = std::uintptr_t(uc->uc_mcontext.sp);
#else
    *sp = std::uintptr_t(&uc);
#endif
}

// The loaded modules: /proc/self/maps, copied as it is now.
void PutModules(int fd) {
    Put(fd, "modules\n");
    int maps = RawOpen("/proc/self/maps", O_RDONLY);
    if (maps < 0) return;
    char buf[4096];
    for (;;) {
        long n = syscall(SYS_read, maps, buf, sizeof buf);
        if (n <= 0) break;
        RawWrite(fd, buf, size_t(n));
    }
    RawClose(maps);
}

// Raw stack bytes from the stack pointer up, until an unreadable page (write fails with EFAULT).
void PutStack(int fd, std::uintptr_t sp) {
    Put(fd, "stack ");
    PutNumber(fd, sp, 16);
    Put(fd, "\n");
    std::uintptr_t at = sp, end = sp + kStackCopyBytes;
    while (at < end) {
        size_t chunk = 4096 - (at & 4095);
        if (chunk > end - at) chunk = end - at;
        if (syscall(SYS_write, fd, reinterpret_cast<const void*>(at), chunk) != long(chunk)) break;
        at += chunk;
    }
}

void WriteDump(int sig, const siginfo_t* info, const ucontext_t* uc, long tid) {
    int fd = RawOpen(state->dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    if (auto hook = writeHook.load()) hook();
    Put(fd, "LOBBY-CRASH-DUMP 1\nid=");
    Put(fd, state->id);
    Put(fd, "\n");
    PutField(fd, "signal", std::uint64_t(sig), 10);
    PutField(fd, "code", std::uint64_t(std::uint32_t(info ? info->si_code : 0)), 10);
    PutField(fd, "address", std::uint64_t(std::uintptr_t(info ? info->si_addr : nullptr)), 16);
    PutField(fd, "pid", std::uint64_t(getpid()), 10);
    PutField(fd, "tid", std::uint64_t(tid), 10);
    std::uintptr_t sp = 0;
    if (uc) PutRegisters(fd, uc, &sp);
    PutModules(fd);
    if (sp) PutStack(fd, sp);
    RawClose(fd);
}

void WriteAnnotations() {
    const std::string* text = annotation.load();
    if (!text || text->empty()) return;
    int fd = RawOpen(state->extraPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    RawWrite(fd, text->data(), text->size());
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    Put(fd, "CrashTime=");
    PutNumber(fd, std::uint64_t(now.tv_sec), 10);
    Put(fd, "\n");
    RawClose(fd);
}

void StartReporter() {
    char* argv[] = {state->reporter, state->dumpPath, nullptr};
    pid_t pid = _Fork();
    if (pid == 0) {
        syscall(SYS_close_range, 3u, ~0u, 0u);
        execve(state->reporter, argv, environ);
        _exit(127);
    }
}

void OnCrash(int sig, siginfo_t* info, void* context) {
    long tid = syscall(SYS_gettid);
    long idle = 0;
    if (!crashingThread.compare_exchange_strong(idle, tid)) {
        if (idle == tid) _exit(1);  // the handler itself failed
        // Another thread is writing its report and will end the process; give it time.
        for (int i = 0; i < 100; ++i) {
            timespec pause{0, 100 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        _exit(1);
    }
    if (!state) _exit(1);
    WriteDump(sig, info, static_cast<const ucontext_t*>(context), tid);
    WriteAnnotations();
    if (state->report) {
        StartReporter();
        _exit(1);
    }
    // No report: the signal takes its default course (a core dump where enabled).
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigaction(sig, &dfl, nullptr);
    raise(sig);
}

bool CopyText(char (&out)[PATH_MAX], const std::string& text) {
    if (text.size() >= PATH_MAX) return false;
    memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

std::string NewDumpId() {
    unsigned char bytes[16] = {};
    if (getrandom(bytes, sizeof bytes, 0) != sizeof bytes) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::uint64_t mix = std::uint64_t(now.tv_nsec) ^ (std::uint64_t(getpid()) << 32) ^ std::uint64_t(now.tv_sec);
        memcpy(bytes, &mix, sizeof mix);
    }
    static const char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 15];
    }
    return id;
}

}  // namespace

std::string PrivateCrashFolder() {
    const char* tmp = getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' && tmp[1] ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string folder = base + "/lobby-" + std::to_string(getuid()) + "-crash";
    mkdir(folder.c_str(), 0700);
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077))
        return {};
    return folder;
}

bool EnsureCrashAltStack() {
    thread_local bool done = false;
    if (done) return true;
    void* mem = mmap(nullptr, kAltStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return false;
    stack_t ss = {};
    ss.ss_sp = mem;
    ss.ss_size = kAltStackBytes;
    if (sigaltstack(&ss, nullptr) != 0) {
        munmap(mem, kAltStackBytes);
        return false;
    }
    done = true;
    return true;
}

bool InstallCrashHandler(const CrashSetup& setup) {
    std::lock_guard lock(setupMutex);
    if (state || setup.dumpFolder.empty()) return false;
    auto next = std::make_unique<HandlerState>();
    std::string id = NewDumpId();
    memcpy(next->id, id.c_str(), id.size() + 1);
    if (!CopyText(next->dumpPath, setup.dumpFolder + "/" + id + ".dmp") ||
        !CopyText(next->extraPath, setup.dumpFolder + "/" + id + ".extra") ||
        !CopyText(next->reporter, setup.reporterPath))
        return false;
    next->report = setup.report;
    if (!EnsureCrashAltStack()) return false;

    struct sigaction action = {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    state = next.release();
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i], &action, &state->previous[i]) != 0) {
            for (int j = 0; j < i; ++j) sigaction(kSignals[j], &state->previous[j], nullptr);
            delete state;
            state = nullptr;
            return false;
        }
    }
    return true;
}

bool RemoveCrashHandler() {
    std::lock_guard lock(setupMutex);
    if (!state) return false;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &state->previous[i], nullptr);
    delete state;
    state = nullptr;
    annotation = nullptr;
    KeptTexts().clear();
    return true;
}

bool IsCrashHandlerInstalled() {
    std::lock_guard lock(setupMutex);
    return state != nullptr;
}

void SetCrashAnnotationText(const std::string& text) {
    std::lock_guard lock(setupMutex);
    KeptTexts().push_back(std::make_unique<std::string>(text));
    annotation = KeptTexts().back().get();
}

std::string CrashDumpId() {
    std::lock_guard lock(setupMutex);
    return state ? state->id : "";
}

void SetCrashWriteHookForTests(void (*hook)()) { writeHook = hook; }

}  // namespace sys
