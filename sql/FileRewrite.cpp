#include "sql/FileRewrite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "sql/CodecVfs.h"
#include "sys/file/FileReplacement.h"

namespace sql {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd(fd) {}
    ~Fd() { if (fd >= 0) ::close(fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

bool ReadAll(int fd, std::uint8_t* data, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n, size -= size_t(n), offset += n;
    }
    return true;
}

// Opens the copy under its key and lets SQLite check its structure.
std::string CheckCopy(const std::string& path, const std::optional<FileKey>& key) {
    sqlite3* db = nullptr;
    std::string error;
    {
        codec::PendingKey pending(key);
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, codec::VfsName()) != SQLITE_OK)
            error = "cannot open the rewritten file";
    }
    sqlite3_stmt* stmt = nullptr;
    if (error.empty() && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    if (error.empty() && (sqlite3_step(stmt) != SQLITE_ROW ||
                          std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") != 0))
        error = "the rewritten file does not check";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return error;
}

// Copies every page into `out`; the reason on failure.
std::string CopyPages(int in, sys::FileReplacement& out, std::int64_t fileSize, const std::optional<FileKey>& from,
                      const std::optional<FileKey>& to, const ByteTransform& before) {
    std::uint8_t head[32];
    if (fileSize < 512 || !ReadAll(in, head, sizeof head, 0)) return "file is not a database";
    if (before) before(head, sizeof head, 0);
    std::uint32_t size = from ? EncryptedPageSize(*from, head) : HeaderPageSize(head);
    if (size == 0 || (!from && std::memcmp(head, "SQLite format 3", 16) != 0) || fileSize % size != 0)
        return "file is not a database";
    std::vector<std::uint8_t> page(size);
    for (std::int64_t offset = 0; offset < fileSize; offset += size) {
        if (!ReadAll(in, page.data(), size, off_t(offset))) return std::strerror(errno);
        if (before) before(page.data(), size, offset);
        auto number = std::uint32_t(offset / size + 1);
        if (from) {
            if (number == 1 && !DecryptPage1(*from, page.data(), page.data(), size)) return "file is not a database";
            if (number != 1) DecryptPage(*from, number, page.data(), page.data(), size);
        }
        if (to) EncryptPage(*to, number, page.data(), page.data(), size);
        if (!out.Write(std::string_view(reinterpret_cast<const char*>(page.data()), size)))
            return std::strerror(out.Error());
    }
    return {};
}

}  // namespace

std::string RewriteDatabaseFile(const std::string& path, const std::optional<FileKey>& from,
                                const std::optional<FileKey>& to, const ByteTransform& before) {
    Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0) return std::strerror(errno);
    if (st.st_size == 0) return {};

    sys::FileReplacement out(path, 0600, sys::FilePermissions::Exactly);
    if (!out.IsOpen()) return std::strerror(out.Error());
    std::string error = CopyPages(in.get(), out, st.st_size, from, to, before);
    if (error.empty() && !out.Close()) error = std::strerror(out.Error());
    if (error.empty()) error = CheckCopy(out.TemporaryPath(), to);
    if (error.empty() && !out.Commit()) error = std::strerror(out.Error());
    return error;
}

}  // namespace sql
