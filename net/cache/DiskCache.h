#pragma once
#include <cstdint>
#include <string>

namespace net {

// One cached response.
struct CacheEntry {
    std::string url;
    std::string body;
    std::string contentType;
    std::string etag;
    std::string lastModified;
    int64_t storedAt = 0;    // seconds since the epoch
    int64_t freshUntil = 0;  // served without asking the server until then
};

// What the response headers allow.
struct CachePolicy {
    bool storable = false;
    int64_t freshUntil = 0;
};

// Decides from a 200 response to a GET whether it may be stored and for how long it is
// fresh. Responses that set cookies, say no-store, private or Vary: *, or can neither
// stay fresh nor be revalidated are never stored.
CachePolicy DecideCaching(int status, bool setsCookie, const std::string& cacheControl,
                          const std::string& expires, const std::string& vary,
                          bool hasValidator, int64_t now);

// HTTP responses on disk: one file per URL in a folder, at most a byte limit in total,
// least recently used first out. Several processes may share the folder: entries are
// written to a temporary file and renamed into place, and writers that change the
// folder's content hold an flock on its lock file, so a reader sees a whole entry or none.
class DiskCache {
public:
    // Creates the folder (0700) when missing. False when it cannot be used.
    bool Initialize(const std::string& folder, int64_t byteLimit);
    bool IsReady() const { return !folder.empty(); }

    bool Lookup(const std::string& url, CacheEntry& out) const;
    // Stores the entry, then trims the folder to the byte limit. False when not stored
    // (for instance a body larger than a quarter of the limit).
    bool Store(const CacheEntry& entry);
    // Gives a revalidated entry a new freshness.
    bool Refresh(const std::string& url, int64_t freshUntil);
    bool Remove(const std::string& url);
    // Bytes of all entry files now in the folder.
    int64_t TotalSize() const;

private:
    std::string PathFor(const std::string& url) const;
    void Trim() const;  // with the folder lock held

    std::string folder;
    int64_t byteLimit = 0;
};

}  // namespace net
