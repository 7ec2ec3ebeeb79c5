/*
 * Keeps cookies in one list in memory, picks those that belong in a request, and mirrors the
 * persistent ones to a file. Text from a server is split into pairs and attributes, checked by
 * StoreOne and added by Keep, which evicts old cookies beyond the limits. GetCookieHeader drops
 * expired cookies, filters by host, path and scheme, sorts, and cuts the header to a length. One
 * mutex guards the list, the clock and the file state: public methods take it, and the private
 * helpers expect it to be held. An expiry of 0 marks a session cookie, which is never written to
 * the file.
 */
#include "net/cookie/CookieStore.h"
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include "net/cookie/PublicSuffix.h"
#include "net/cookie/Url.h"
#include "sys/file/FileReplacement.h"

namespace net {

namespace {

// The longest name and value together that a browser keeps.
constexpr size_t kMaxNameAndValue = 4096;
// The latest expiry kept: the end of the year 9999. Later dates and longer lives end there.
constexpr int64_t kLatestExpiry = 253402300799;

// Max-Age seconds from now, clamped so the sum cannot overflow; 1 (long past) when not positive.
int64_t ExpiryAfter(int64_t now, long long seconds) {
    // Not 0, because 0 would turn a cookie meant for deletion into a session cookie.
    if (seconds <= 0) return 1;
    // Comparing with the remaining distance avoids the addition that could overflow. With now 1000
    // and 60 seconds the result is 1060; with the largest long long it is kLatestExpiry.
    if (now >= kLatestExpiry || seconds >= kLatestExpiry - now) return kLatestExpiry;
    return now + seconds;
}

// An Expires date: 1 (long past) for dates before 1970, the year 9999 for later ones.
int64_t ExpiryAt(time_t date) {
    if (date <= 0) return 1;
    return std::min<int64_t>(static_cast<int64_t>(date), kLatestExpiry);
}

// Strips spaces and tabs only. A carriage return at the end of a value stays, so Storable sees it
// and refuses the cookie.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// What the file's lines can hold: no field with a control character (a tab or line end would
// split the line into other cookies), a path from the root.
bool Storable(const Cookie& c) {
    // The limit counts name and value without the equals sign, and exactly 4096 bytes still pass.
    // PathMatches relies on the path not being empty.
    return !c.name.empty() && !c.domain.empty() && !c.path.empty() && c.path[0] == '/' &&
           c.name.size() + c.value.size() <= kMaxNameAndValue && !HasControl(c.name) && !HasControl(c.value) &&
           !HasControl(c.domain) && !HasControl(c.path);
}

// Names that StoreOne does nothing with, such as samesite or priority, are listed too; otherwise
// SplitCookies would take them for new cookies.
bool IsAttributeName(const std::string& pair) {
    static const char* const names[] = {"expires", "max-age", "domain", "path", "secure",
                                        "httponly", "samesite", "version", "comment", "priority"};
    std::string name = Lower(Trim(pair.substr(0, pair.find('='))));
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// A colon can only come from an IPv6 address, as the host carries no port here. A name of digits
// and dots counts as IPv4.
bool IsIpAddress(const std::string& host) {
    if (host.find(':') != std::string::npos) return true;
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isdigit(c) || c == '.';
    });
}

// The host is the domain or a host under it.
bool DomainMatches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.' && !IsIpAddress(host);
}

// A cookie reaches the hosts under its domain, except those under a public suffix: a cookie
// that a suffix's own host set stays with that host.
bool CookieReaches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    return DomainMatches(host, domain) && !IsPublicSuffix(domain);
}

bool PathMatches(const std::string& requestPath, const std::string& cookiePath) {
    if (requestPath == cookiePath) return true;
    if (requestPath.compare(0, cookiePath.size(), cookiePath) != 0) return false;
    // Here the request path is longer than the cookie path, so the index is in range. The path
    // /echo/app covers /echo/app/x but not /echo/apple.
    return cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

// The directory of the request: /echo/app/x gives /echo/app, and /cookies gives the root.
std::string DefaultPath(const std::string& requestPath) {
    size_t slash = requestPath.rfind('/');
    if (requestPath.empty() || requestPath[0] != '/' || slash == 0 || slash == std::string::npos) return "/";
    return requestPath.substr(0, slash);
}

// Splits "a=1; path=/; b=2" into cookies, each with its attributes.
std::vector<std::pair<std::string, std::vector<std::string>>> SplitCookies(const std::string& text) {
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    std::stringstream in(text);
    std::string segment;
    while (std::getline(in, segment, ';')) {
        segment = Trim(segment);
        if (segment.empty()) continue;
        // The first segment is always a cookie, even when it is named like an attribute, since
        // there is nothing yet to attach it to.
        if (!result.empty() && IsAttributeName(segment))
            result.back().second.push_back(segment);
        else
            result.push_back({segment, {}});
    }
    return result;
}

// The registrable domain that holds the most cookies; among equals the one whose oldest cookie
// came last, so that the sites kept longest keep their cookies.
std::string FullestSite(const std::vector<Cookie>& cookies) {
    struct Share {
        size_t count = 0;
        uint64_t oldest = UINT64_MAX;
    };
    std::unordered_map<std::string, Share> shares;
    for (const Cookie& c : cookies) {
        Share& s = shares[c.site];
        ++s.count;
        s.oldest = std::min(s.oldest, c.created);
    }
    // Creation numbers are unique, so two sites never tie on both count and oldest cookie, and the
    // result does not depend on the map's iteration order.
    const std::pair<const std::string, Share>* fullest = nullptr;
    for (const auto& entry : shares)
        if (!fullest || entry.second.count > fullest->second.count ||
            (entry.second.count == fullest->second.count && entry.second.oldest > fullest->second.oldest))
            fullest = &entry;
    return fullest ? fullest->first : std::string();
}

// The length of "a=1; b=2" for these cookies.
size_t HeaderLength(const std::vector<const Cookie*>& cookies) {
    size_t length = cookies.empty() ? 0 : 2 * (cookies.size() - 1);
    for (const Cookie* c : cookies) length += c->name.size() + 1 + c->value.size();
    return length;
}

// Leaves out the largest cookies (of equal ones, the later in the header) until the header fits
// limit: what a request can still carry goes to many small cookies, such as a site's login,
// rather than to a few large ones. The rest keep their order.
void FitHeader(std::vector<const Cookie*>& cookies, size_t limit) {
    // With a=1, bb=22 and c=3 the header takes 3 + 5 + 3 + 4 = 15 bytes. For a limit of 10 only bb
    // goes, with its separator, which leaves 15 - 7 = 8.
    size_t length = HeaderLength(cookies);
    if (length <= limit) return;
    std::vector<size_t> dropOrder(cookies.size());
    for (size_t i = 0; i < dropOrder.size(); ++i) dropOrder[i] = i;
    auto size = [&](size_t i) { return cookies[i]->name.size() + 1 + cookies[i]->value.size(); };
    std::sort(dropOrder.begin(), dropOrder.end(), [&](size_t a, size_t b) {
        return size(a) != size(b) ? size(a) > size(b) : a > b;
    });
    std::vector<bool> dropped(cookies.size(), false);
    for (size_t i : dropOrder) {
        if (length <= limit) break;
        dropped[i] = true;
        // The last cookie left has no separator, so only its own size is taken off and the length
        // ends at 0 without wrapping.
        length -= size(i) + (length > size(i) ? 2 : 0);
    }
    size_t next = 0;
    for (size_t i = 0; i < cookies.size(); ++i)
        if (!dropped[i]) cookies[next++] = cookies[i];
    cookies.resize(next);
}

}  // namespace

CookieStore::CookieStore() = default;
CookieStore::~CookieStore() = default;

// Called with the lock held, so a clock set from outside must not call back into the store: the
// mutex is not recursive.
int64_t CookieStore::Now() const {
    return clock ? clock() : static_cast<int64_t>(std::time(nullptr));
}

void CookieStore::SetClock(std::function<int64_t()> c) {
    std::lock_guard<std::mutex> hold(lock);
    clock = std::move(c);
}

bool CookieStore::SetCookie(const std::string& url, const std::string& name, const std::string& value) {
    if (name.empty()) return SetCookieText(url, value);
    // An equals sign or semicolon in the name would move the point where the joined text is split
    // and store a different cookie.
    if (HasControl(name) || name.find_first_of("=;") != std::string::npos) return false;
    // Only the first pair names the cookie; the rest of the value are its attributes.
    auto parts = SplitCookies(name + "=" + value);
    if (parts.empty()) return false;
    UrlParts u;
    if (!ParseUrl(url, u) || (u.scheme != "http" && u.scheme != "https")) return false;
    std::vector<std::string> attributes;
    // For the name x and the value "1; b=2; path=/", the pair x=1 is stored and b=2 joins the
    // attributes, where StoreOne passes over it as an unknown key.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) attributes.push_back(parts[i].first);
        attributes.insert(attributes.end(), parts[i].second.begin(), parts[i].second.end());
    }
    std::lock_guard<std::mutex> hold(lock);
    return StoreOne(u.host, u.scheme, u.path, parts[0].first, attributes);
}

bool CookieStore::SetCookieText(const std::string& url, const std::string& text, std::vector<Cookie>* taken) {
    UrlParts u;
    if (!ParseUrl(url, u) || (u.scheme != "http" && u.scheme != "https")) return false;
    bool stored = false;
    std::lock_guard<std::mutex> hold(lock);
    // StoreOne stands left of the "or" so that it runs for every cookie, also after one was
    // stored. The result is true when at least one was taken.
    for (auto& [pair, attributes] : SplitCookies(text))
        stored = StoreOne(u.host, u.scheme, u.path, pair, attributes, taken) || stored;
    return stored;
}

// Applies the attributes to one pair and puts the cookie in place of one with the same name,
// domain and path. True means accepted, which includes a cookie whose past expiry only deletes the
// old one. The lock must be held.
bool CookieStore::StoreOne(const std::string& host, const std::string& scheme, const std::string& requestPath,
                           const std::string& pair, const std::vector<std::string>& attributes,
                           std::vector<Cookie>* taken) {
    size_t eq = pair.find('=');
    if (eq == std::string::npos) return false;
    Cookie c;
    c.name = Trim(pair.substr(0, eq));
    c.value = Trim(pair.substr(eq + 1));
    c.domain = host;
    c.path = DefaultPath(requestPath);
    const int64_t now = Now();
    bool haveMaxAge = false;
    for (const std::string& a : attributes) {
        size_t aeq = a.find('=');
        std::string key = Lower(Trim(a.substr(0, aeq)));
        std::string val = aeq == std::string::npos ? std::string() : Trim(a.substr(aeq + 1));
        if (key == "domain" && !val.empty()) {
            // A leading dot means nothing: .site.test and site.test are the same domain. A domain
            // that does not cover the host refuses the whole cookie, as does a parent without a
            // dot or one that is a public suffix.
            std::string d = Lower(val);
            while (!d.empty() && d[0] == '.') d.erase(0, 1);
            if (d.empty() || !DomainMatches(host, d)) return false;
            if (d == host && IsPublicSuffix(d)) continue;  // a suffix's own host: host-only
            if (d != host && (d.find('.') == std::string::npos || IsPublicSuffix(d))) return false;
            c.domain = d;
            c.domainAttr = true;
        } else if (key == "path" && HasControl(val)) {
            return false;
        } else if (key == "path" && !val.empty() && val[0] == '/') {
            c.path = val;
        } else if (key == "secure") {
            c.secure = true;
        } else if (key == "httponly") {
            c.httpOnly = true;
        } else if (key == "max-age" && !val.empty()) {
            char* end = nullptr;
            long long seconds = std::strtoll(val.c_str(), &end, 10);
            // The whole value must be a number, else the attribute is ignored and an Expires can
            // still count. Too many digits make strtoll return its maximum, which ExpiryAfter
            // clamps.
            if (end && *end == 0) {
                c.expires = ExpiryAfter(now, seconds);
                haveMaxAge = true;
            }
        } else if (key == "expires" && !haveMaxAge) {
            time_t t = curl_getdate(val.c_str(), nullptr);
            if (t != -1) c.expires = ExpiryAt(t);
        }
    }
    (void)scheme;
    // Checked before the old cookie is touched, so a refused one leaves the stored one as it was.
    if (!Storable(c)) return false;
    c.site = RegistrableDomain(c.domain);
    auto same = std::find_if(cookies.begin(), cookies.end(), [&](const Cookie& o) {
        return o.name == c.name && o.domain == c.domain && o.path == c.path;
    });
    // Read before the erase, which invalidates the iterator. The old creation number carries over,
    // so an update changes neither the cookie's place in the header nor its age for eviction.
    const bool wasPersistent = same != cookies.end() && same->expires != 0;
    if (same != cookies.end()) {
        c.created = same->created;
        cookies.erase(same);
    } else {
        c.created = ++counter;
    }
    const bool expired = c.expires != 0 && c.expires <= now;
    // Expired cookies are reported as well, which lets the caller learn of deletions.
    if (taken) taken->push_back(c);
    const bool evictedPersistent = !expired && Keep(c);
    // Writes only when the file's content is affected: a persistent cookie was replaced, evicted
    // or added. Session cookies coming and going cost no write.
    if (wasPersistent || evictedPersistent || (!expired && c.expires != 0)) SaveLocked();
    return true;
}

// Adds one cookie, then enforces the limit per site and the total. One addition exceeds each limit
// by at most one, so a single eviction for each is enough. Returns whether an evicted cookie was
// persistent, so the caller knows that the file is out of date.
bool CookieStore::Keep(Cookie cookie) {
    const std::string site = cookie.site;
    cookies.push_back(std::move(cookie));
    bool evictedPersistent = false;
    size_t inSite = std::count_if(cookies.begin(), cookies.end(), [&](const Cookie& c) { return c.site == site; });
    if (inSite > kMaxCookiesPerSite) evictedPersistent = EvictOldest(site);
    // Counted after the site's own eviction, which may already have made room. The call stands
    // first so that it is not skipped when the flag is already true.
    if (cookies.size() > kMaxCookies) evictedPersistent = EvictOldest(FullestSite(cookies)) || evictedPersistent;
    return evictedPersistent;
}

bool CookieStore::EvictOldest(const std::string& site) {
    auto oldest = cookies.end();
    for (auto it = cookies.begin(); it != cookies.end(); ++it)
        if (it->site == site && (oldest == cookies.end() || it->created < oldest->created)) oldest = it;
    if (oldest == cookies.end()) return false;
    const bool persistent = oldest->expires != 0;
    cookies.erase(oldest);
    return persistent;
}

void CookieStore::DropExpired(int64_t now) {
    auto gone = std::remove_if(cookies.begin(), cookies.end(),
                               [now](const Cookie& c) { return c.expires != 0 && c.expires <= now; });
    // Whatever is removed here had an expiry and so belongs to the file's content; without
    // removals, reading cookies writes nothing.
    if (gone == cookies.end()) return;
    cookies.erase(gone, cookies.end());
    SaveLocked();
}

std::string CookieStore::GetCookieHeader(const std::string& url, size_t limit) {
    UrlParts u;
    if (!ParseUrl(url, u)) return {};
    std::lock_guard<std::mutex> hold(lock);
    // Must come before the matching: the list below points into the cookie vector, which may not
    // change until the header is built.
    DropExpired(Now());
    std::vector<const Cookie*> matched;
    for (const Cookie& c : cookies) {
        if (!CookieReaches(u.host, c.domain) || !PathMatches(u.path, c.path)) continue;
        if (c.secure && u.scheme != "https") continue;
        matched.push_back(&c);
    }
    // Longer paths go first, then older cookies. FitHeader needs this order, as it settles equal
    // sizes by position.
    std::stable_sort(matched.begin(), matched.end(), [](const Cookie* a, const Cookie* b) {
        if (a->path.size() != b->path.size()) return a->path.size() > b->path.size();
        return a->created < b->created;
    });
    FitHeader(matched, limit);
    std::string header;
    for (const Cookie* c : matched) {
        if (!header.empty()) header += "; ";
        header += c->name + "=" + c->value;
    }
    return header;
}

std::vector<Cookie> CookieStore::GetAll() {
    std::lock_guard<std::mutex> hold(lock);
    DropExpired(Now());
    return cookies;
}

void CookieStore::Clear() {
    std::lock_guard<std::mutex> hold(lock);
    cookies.clear();
    SaveLocked();
}

// Loads the file into the list and makes it the target of later saves, whatever the result. A
// missing file counts as success with nothing to load; other failures to open give false.
bool CookieStore::SetFile(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock);
    file = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno == ENOENT;
    std::string line;
    const int64_t now = Now();
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        // An empty value leaves a line that ends in a tab, for which getline yields no eighth
        // field.
        if (f.size() == 7) f.push_back("");
        if (f.size() != 8) continue;
        Cookie c;
        c.domain = f[0];
        c.domainAttr = f[1] == "1";
        c.path = f[2];
        c.secure = f[3] == "1";
        c.httpOnly = f[4] == "1";
        c.expires = std::strtoll(f[5].c_str(), nullptr, 10);
        c.name = f[6];
        c.value = f[7];
        // This also drops lines whose expiry is 0 or no number, since strtoll gives 0 for them.
        if (!Storable(c) || c.expires <= now) continue;
        auto same = std::find_if(cookies.begin(), cookies.end(), [&](const Cookie& o) {
            return o.name == c.name && o.domain == c.domain && o.path == c.path;
        });
        if (same != cookies.end()) continue;  // what this process set wins
        c.created = ++counter;
        c.site = RegistrableDomain(c.domain);
        // The limits hold while loading too, but the result is not used, so loading by itself does
        // not rewrite the file.
        Keep(std::move(c));
    }
    return true;
}

// While a batch lives, saves are put off for the whole store, including changes from other
// threads. Batches may overlap, and the last to end writes once. The store must outlive them.
CookieStore::Batch::Batch(CookieStore& s) : store(s) {
    std::lock_guard<std::mutex> hold(store.lock);
    ++store.batches;
}

CookieStore::Batch::~Batch() {
    std::lock_guard<std::mutex> hold(store.lock);
    // The count has to drop first, because SaveLocked only notes the change while it is above
    // zero.
    if (--store.batches == 0 && store.unsaved) store.SaveLocked();
}

void CookieStore::SaveLocked() {
    if (file.empty()) return;
    unsaved = batches > 0;
    if (unsaved) return;
    std::string text;
    for (const Cookie& c : cookies) {
        // The eight fields and their order must match what SetFile reads.
        if (c.expires == 0 || !Storable(c)) continue;
        text += c.domain + "\t" + (c.domainAttr ? "1" : "0") + "\t" + c.path + "\t" + (c.secure ? "1" : "0") +
                "\t" + (c.httpOnly ? "1" : "0") + "\t" + std::to_string(c.expires) + "\t" + c.name + "\t" +
                c.value + "\n";
    }
    // Mode 0600 leaves the cookies readable by the owner alone, as they can carry logins.
    sys::ReplaceFile(file, text, 0600, sys::FilePermissions::Exactly);
}

bool CookieReachesHost(const Cookie& cookie, const std::string& host) { return CookieReaches(host, cookie.domain); }

std::string SetCookieTextOf(const Cookie& cookie) {
    std::string text = cookie.name + "=" + cookie.value + "; Path=" + cookie.path;
    // Written only if the cookie came with one, so a host-only cookie stays host-only when the
    // text is read again.
    if (cookie.domainAttr) text += "; Domain=" + cookie.domain;
    if (cookie.expires != 0) {
        // Fixed English names, because those from strftime follow the locale and cookie dates do
        // not.
        static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        time_t when = static_cast<time_t>(cookie.expires);
        struct tm p {};
        char date[64] = {};
        if (gmtime_r(&when, &p)) {
            std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[p.tm_wday], p.tm_mday,
                          months[p.tm_mon], p.tm_year + 1900, p.tm_hour, p.tm_min, p.tm_sec);
            text += std::string("; Expires=") + date;
        }
    }
    if (cookie.secure) text += "; Secure";
    if (cookie.httpOnly) text += "; HttpOnly";
    return text;
}

// An address at the cookie's own domain and path, with https for a secure cookie because
// GetCookieHeader withholds it from other schemes.
std::string AddressOf(const Cookie& cookie) {
    return (cookie.secure ? "https://" : "http://") + cookie.domain + cookie.path;
}

CookieStore& Cookies() {
    // Never destroyed, so code that runs during exit can still use it; the language makes the
    // first call's initialization thread-safe.
    static CookieStore* store = new CookieStore;  // immortal
    return *store;
}

}  // namespace net
