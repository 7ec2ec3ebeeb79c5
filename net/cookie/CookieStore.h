#pragma once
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
};

// A thread-safe cookie jar. A cookie is sent to its domain and to every host under it,
// whether or not a Domain attribute named the domain (never under a public suffix), to the
// paths under its path, over https only when secure, until it expires. A Domain attribute
// that names a public suffix refuses the cookie, so does a name and value of more than
// 4096 bytes; expiries are clamped to the end of the year 9999. Persistent cookies are kept in a file
// (mode 0600) once SetFile named one.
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
    // The Cookie header value for a request to url: "a=1; b=2", longest path first.
    std::string GetCookieHeader(const std::string& url);
    std::vector<Cookie> GetAll();
    void Clear();

    // Loads persistent cookies from path and saves them there after every change.
    // False when an existing file could not be read.
    bool SetFile(const std::string& path);
    // Replaces the clock (seconds since the epoch); tests only.
    void SetClock(std::function<int64_t()> clock);

private:
    bool StoreOne(const std::string& host, const std::string& scheme, const std::string& path,
                  const std::string& pair, const std::vector<std::string>& attributes,
                  std::vector<Cookie>* taken = nullptr);
    void DropExpired(int64_t now);
    void SaveLocked();
    int64_t Now() const;

    std::mutex lock;
    std::vector<Cookie> cookies;
    uint64_t counter = 0;
    std::string file;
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
