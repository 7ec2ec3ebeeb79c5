#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace net {

struct Cookie {
    std::string name;
    std::string value;
    std::string domain;    // lower case, no leading dot
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;
    bool domainAttr = false;  // set by a Domain attribute (kept for the file)
    int64_t expires = 0;      // seconds since the epoch; 0 for a session cookie
    uint64_t created = 0;     // order of creation
    std::string site;         // the registrable domain whose share it counts against (set by the jar)
};

// The jar's limits, as browsers keep them: cookies per registrable domain (a site and its
// hosts) and in all; and the longest Cookie header value sent, so that its line ("Cookie: " and
// the value) fits the 8190 bytes that common servers take.
inline constexpr size_t kMaxCookiesPerSite = 180;
inline constexpr size_t kMaxCookies = 3000;
inline constexpr size_t kMaxCookieHeader = 8190 - (sizeof "Cookie: " - 1);

// A thread-safe cookie jar. A cookie is sent to its domain and to every host under it,
// whether or not a Domain attribute named the domain (never under a public suffix), to the
// paths under its path, over https only when secure, until it expires. A Domain attribute
// that names a public suffix refuses the cookie, so do a name and value of more than 4096
// bytes and a Path holding a control character; expiries are clamped to the end of the year
// 9999. Past kMaxCookiesPerSite, a registrable domain loses its oldest cookie; past kMaxCookies
// in all, the domain holding the most does. A Cookie header over kMaxCookieHeader leaves out
// its largest cookies until it fits. Persistent cookies are kept in a file (mode 0600) once
// SetFile named one.
class CookieStore {
public:
    CookieStore();
    ~CookieStore();
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // Stores the cookies of one Set-Cookie value received from (or set for) url. Several
    // cookies joined by ";" are taken one after another: a pair whose name is not an
    // attribute name starts the next cookie. False when nothing could be stored. The cookies
    // taken (deleted ones too) are added to *taken when given.
    bool SetCookieText(const std::string& url, const std::string& text, std::vector<Cookie>* taken = nullptr);
    // Stores name=value (value may carry attributes after ";") for url.
    bool SetCookie(const std::string& url, const std::string& name, const std::string& value);
    // The Cookie header value for a request to url: "a=1; b=2", longest path first, at most
    // limit bytes (less than kMaxCookieHeader when the request carries cookies of its own).
    std::string GetCookieHeader(const std::string& url, size_t limit = kMaxCookieHeader);
    std::vector<Cookie> GetAll();
    void Clear();

    // Loads persistent cookies from path and saves them there after every change.
    // False when an existing file could not be read.
    bool SetFile(const std::string& path);

    // Holds the file's writes back while it lives, then writes the file once if anything
    // changed: the cookies of one answer cost one write, not one each. Batches may nest.
    class Batch {
    public:
        explicit Batch(CookieStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CookieStore& store;
    };
    // Replaces the clock (seconds since the epoch); tests only.
    void SetClock(std::function<int64_t()> clock);

private:
    bool StoreOne(const std::string& host, const std::string& scheme, const std::string& path,
                  const std::string& pair, const std::vector<std::string>& attributes,
                  std::vector<Cookie>* taken = nullptr);
    // Adds a new cookie and evicts what the limits no longer hold; true when a persistent
    // cookie was evicted.
    bool Keep(Cookie cookie);
    bool EvictOldest(const std::string& site);
    void DropExpired(int64_t now);
    void SaveLocked();
    int64_t Now() const;

    std::mutex lock;
    std::vector<Cookie> cookies;
    uint64_t counter = 0;
    std::string file;
    int batches = 0;           // Batch objects alive
    bool unsaved = false;      // a change waits for the last batch to end
    std::function<int64_t()> clock;
};

// Whether the cookie goes with requests to host.
bool CookieReachesHost(const Cookie& cookie, const std::string& host);
// The cookie as a Set-Cookie text, and an address it may be set from.
std::string SetCookieTextOf(const Cookie& cookie);
std::string AddressOf(const Cookie& cookie);

// The process's cookie jar, shared by every request of the process. Never destroyed, so
// worker threads that outlive main can still use it.
CookieStore& Cookies();

}  // namespace net
