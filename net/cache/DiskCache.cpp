/*
 * Keeps HTTP responses as files in one folder, one per URL, up to a byte limit. DecideCaching
 * judges from the response's headers whether it may be kept and until when it is fresh. Store
 * writes an entry and then trims the folder, both under a lock file shared with other processes.
 * Lookup renews a file's modification time, and Trim deletes the files with the oldest times
 * first, so entries in use outlive forgotten ones. Initialize has to succeed before anything is
 * stored or found.
 */
#include "net/cache/DiskCache.h"
#include <curl/curl.h>
#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>
#include "sys/file/FileReplacement.h"
#include "sys/file/WholeFile.h"

namespace net {

namespace {

constexpr char kMagic[] = "lobby-cache 1";
constexpr char kSuffix[] = ".entry";

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // so the cast comes first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits the header at commas and compares whole names, so "max-age" does not match inside
// "s-maxage=60". The name must be given in lower case. For max-age="60" the value comes back as
// 60, without the quotes.
bool HasDirective(const std::string& cacheControl, const std::string& name, std::string* value = nullptr) {
    std::stringstream in(Lower(cacheControl));
    std::string item;
    while (std::getline(in, item, ',')) {
        size_t b = item.find_first_not_of(" \t");
        if (b == std::string::npos) continue;
        item = item.substr(b);
        size_t eq = item.find('=');
        std::string key = item.substr(0, eq);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        if (key != name) continue;
        if (value) {
            *value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
            value->erase(std::remove(value->begin(), value->end(), '"'), value->end());
        }
        return true;
    }
    return false;
}

// The digest gives 64 hex digits, so a URL of any length, slashes included, becomes a valid file
// name.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string Serialize(const CacheEntry& e) {
    std::string head = std::string(kMagic) + "\n";
    auto field = [&](const char* key, const std::string& value) {
        // A line break inside a value could start a false field or end the header early. With them
        // removed, the first empty line is the one before the body, which may hold any bytes.
        std::string clean = value;
        clean.erase(std::remove_if(clean.begin(), clean.end(), [](char c) { return c == '\n' || c == '\r'; }),
                    clean.end());
        head += std::string(key) + ": " + clean + "\n";
    };
    field("url", e.url);
    field("content-type", e.contentType);
    field("etag", e.etag);
    field("last-modified", e.lastModified);
    field("stored", std::to_string(e.storedAt));
    field("fresh-until", std::to_string(e.freshUntil));
    field("length", std::to_string(e.body.size()));
    return head + "\n" + e.body;
}

// May leave the entry partly filled when it returns false, so callers pass one they can throw
// away.
bool Parse(const std::string& bytes, CacheEntry& e) {
    size_t end = bytes.find("\n\n");
    if (end == std::string::npos) return false;
    std::stringstream in(bytes.substr(0, end));
    std::string line;
    if (!std::getline(in, line) || line != kMagic) return false;
    long long length = -1;
    while (std::getline(in, line)) {
        size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon), value = line.substr(colon + 2);
        if (key == "url") e.url = value;
        else if (key == "content-type") e.contentType = value;
        else if (key == "etag") e.etag = value;
        else if (key == "last-modified") e.lastModified = value;
        else if (key == "stored") e.storedAt = std::strtoll(value.c_str(), nullptr, 10);
        else if (key == "fresh-until") e.freshUntil = std::strtoll(value.c_str(), nullptr, 10);
        else if (key == "length") length = std::strtoll(value.c_str(), nullptr, 10);
    }
    // Refuses files that were cut short or lack the length field. With the empty line at 200 in a
    // file of 500 bytes, the length must be 298.
    if (length < 0 || bytes.size() - end - 2 != static_cast<size_t>(length)) return false;
    e.body = bytes.substr(end + 2);
    return true;
}

// Holds the folder's lock file for the life of the object.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        fd = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            // A signal can interrupt the wait for another holder, so it is started again.
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
        }
    }
    ~FolderLock() {
        // Closing the descriptor also releases the lock.
        if (fd >= 0) ::close(fd);
    }
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace

// no-cache wins over max-age, and max-age over Expires. At now = 1000, max-age=60 gives fresh
// until 1060. With no-cache the entry is stale at once and is kept only if it has a validator to
// ask the server with.
CachePolicy DecideCaching(int status, bool setsCookie, const std::string& cacheControl, const std::string& expires,
                          const std::string& vary, bool hasValidator, int64_t now) {
    CachePolicy p;
    if (status != 200 || setsCookie) return p;
    if (HasDirective(cacheControl, "no-store") || HasDirective(cacheControl, "private")) return p;
    if (vary.find('*') != std::string::npos) return p;
    std::string maxAge;
    if (HasDirective(cacheControl, "no-cache")) {
        p.freshUntil = 0;
    } else if (HasDirective(cacheControl, "max-age", &maxAge) && !maxAge.empty()) {
        p.freshUntil = now + std::max(0LL, std::strtoll(maxAge.c_str(), nullptr, 10));
    } else if (!expires.empty()) {
        time_t t = curl_getdate(expires.c_str(), nullptr);
        // curl_getdate returns -1 for a date it cannot read, which counts as already expired.
        p.freshUntil = t > 0 ? static_cast<int64_t>(t) : 0;
    }
    p.storable = p.freshUntil > now || hasValidator;
    return p;
}

bool DiskCache::Initialize(const std::string& dir, int64_t limit) {
    std::string f = dir;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    if (f.empty() || limit <= 0) return false;
    if (::mkdir(f.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(f.c_str(), W_OK) != 0) return false;
    // Set only after every check has passed, so a failed call leaves the earlier folder and limit
    // in place.
    folder = f;
    byteLimit = limit;
    return true;
}

std::string DiskCache::PathFor(const std::string& url) const {
    return folder + "/" + Sha256Hex(url) + kSuffix;
}

// Returns stale entries too; the caller has to compare freshUntil. The stored URL must equal the
// one asked for, and a miss leaves out untouched.
bool DiskCache::Lookup(const std::string& url, CacheEntry& out) const {
    if (!IsReady()) return false;
    std::string path = PathFor(url), bytes;
    CacheEntry e;
    if (!sys::ReadWholeFile(path, bytes, false) || !Parse(bytes, e) || e.url != url) return false;
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // most recently used
    out = std::move(e);
    return true;
}

bool DiskCache::Store(const CacheEntry& entry) {
    // One body may take at most a quarter of the limit, so a single large response cannot push out
    // nearly everything else. With a limit of 1000, a body of 251 bytes is refused.
    if (!IsReady() || static_cast<int64_t>(entry.body.size()) > byteLimit / 4) return false;
    FolderLock hold(folder);
    if (!hold.Held()) return false;
    if (!sys::ReplaceFile(PathFor(entry.url), Serialize(entry), 0600, sys::FilePermissions::Exactly)) return false;
    Trim();
    return true;
}

bool DiskCache::Refresh(const std::string& url, int64_t freshUntil) {
    CacheEntry e;
    if (!Lookup(url, e)) return false;
    e.freshUntil = freshUntil;
    // Store takes the folder lock itself, so it must not be held here: flock on a second
    // descriptor would wait for the first, even within one process.
    return Store(e);
}

bool DiskCache::Remove(const std::string& url) {
    if (!IsReady()) return false;
    FolderLock hold(folder);
    return ::unlink(PathFor(url).c_str()) == 0;
}

namespace {

struct FileInfo {
    std::string path;
    int64_t size;
    // The modification time, which Lookup sets to now on each hit.
    struct timespec used;
};

std::vector<FileInfo> ListEntries(const std::string& folder) {
    std::vector<FileInfo> files;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return files;
    const size_t suffix = sizeof kSuffix - 1;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        // Skips the lock file, which must stay, and whatever else lacks the suffix.
        if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kSuffix) != 0) continue;
        struct stat st {};
        std::string path = folder + "/" + name;
        // lstat does not follow links, so a link named like an entry is neither counted nor
        // deleted.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        files.push_back({path, static_cast<int64_t>(st.st_size), st.st_mtim});
    }
    ::closedir(d);
    return files;
}

}  // namespace

int64_t DiskCache::TotalSize() const {
    int64_t total = 0;
    for (const FileInfo& f : ListEntries(folder)) total += f.size;
    return total;
}

// Called with the folder lock held. With a limit of 100 and files of 40, 50 and 30 bytes from
// oldest to newest, the total of 120 drops to 80 after the first deletion and the other two stay.
void DiskCache::Trim() const {
    std::vector<FileInfo> files = ListEntries(folder);
    int64_t total = 0;
    for (const FileInfo& f : files) total += f.size;
    if (total <= byteLimit) return;
    std::sort(files.begin(), files.end(), [](const FileInfo& a, const FileInfo& b) {
        return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec : a.used.tv_nsec < b.used.tv_nsec;
    });
    for (const FileInfo& f : files) {
        if (total <= byteLimit) break;
        // A file that could not be deleted still takes up space, so its size stays in the total
        // and the next one is tried.
        if (::unlink(f.path.c_str()) == 0) total -= f.size;
    }
}

}  // namespace net
