#pragma once
// A full disk without a small file system, for a forked child (testsupport::RunInChild): every
// write that grows a file past the given size fails (EFBIG, SIGXFSZ ignored) until Lift. Only
// the soft limit is lowered, so room can come back.
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace testsupport {

class FullDiskAbove {
public:
    explicit FullDiskAbove(std::uintmax_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit full = before;
        full.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &full);
    }
    // Room again: the limit as it was.
    void Lift() { setrlimit(RLIMIT_FSIZE, &before); }

private:
    rlimit before{};
};

}  // namespace testsupport
