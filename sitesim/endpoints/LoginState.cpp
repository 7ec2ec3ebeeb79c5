/*
 * Keeps the accounts and the short-lived records that lead from a captcha to a session, all in
 * memory. A captcha token is used up by a login attempt, a successful login yields a grant, and
 * redeeming the grant opens a session under a random ticket; registration opens one directly. One
 * mutex guards this state: public methods take it, and helpers ending in Locked expect it to be
 * held already, since it can't be locked twice by one thread. EnsureLoaded must run before the
 * other calls, or they work on empty lists.
 */
#include "sitesim/endpoints/LoginState.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

#include "sitesim/common/Escape.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

// Any state not listed, "ok" included, gives 0, which Login takes as permission to go on.
int StateCode(const std::string& state) {
    if (state == "banned") return 16;
    if (state == "inactive") return 32;
    if (state == "cancelled") return 64;
    if (state == "security") return 256;
    return 0;
}

// Allows 1 to 64 bytes. The character set also matters to the registration page, which puts the
// name unescaped into HTML and a cookie. The lambda takes unsigned char because isalnum is
// undefined for negative values.
bool IsRegistrableName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '@' || c == '-';
    });
}

// RFC 1321.
class Md5 {
public:
    // The running state h isn't reset, so an object is good for one digest; Md5Hex makes a new one
    // for each call.
    std::string Hex(const std::string& bytes) {
        std::string msg = bytes;
        uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
        // Padding is a marker byte, zeros up to 56 modulo 64, then the bit length in 8 bytes, low
        // byte first. Three bytes become 3 + 1 + 52 + 8 = 64, one block; 56 bytes no longer fit
        // beside the length and become 128, two blocks.
        msg += static_cast<char>(0x80);
        while (msg.size() % 64 != 56) msg += '\0';
        for (int i = 0; i < 8; ++i) msg += static_cast<char>((bits >> (8 * i)) & 0xff);
        for (size_t off = 0; off < msg.size(); off += 64) Block(reinterpret_cast<const unsigned char*>(msg.data() + off));
        static const char* digits = "0123456789abcdef";
        std::string out;
        // Each word is printed low byte first, so 0x67452301 would appear as "01234567".
        for (uint32_t v : h)
            for (int i = 0; i < 4; ++i) {
                unsigned b = (v >> (8 * i)) & 0xff;
                out += digits[b >> 4];
                out += digits[b & 15];
            }
        return out;
    }

private:
    // The count must lie between 1 and 31, as a shift by 32 is undefined; the table in Block holds
    // 4 to 23.
    static uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
    void Block(const unsigned char* p) {
        static const int s[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        // The constants are the whole part of 2^32 times |sin(i + 1)|, with i + 1 in radians,
        // computed once on first use.
        static std::array<uint32_t, 64> k = [] {
            std::array<uint32_t, 64> t{};
            for (int i = 0; i < 64; ++i) t[i] = static_cast<uint32_t>(std::fabs(std::sin(i + 1.0)) * 4294967296.0);
            return t;
        }();
        uint32_t m[16];
        // The top byte is widened to unsigned before its shift, since a byte of 128 or more
        // shifted by 24 would overflow a signed int.
        for (int i = 0; i < 16; ++i)
            m[i] = p[i * 4] | (p[i * 4 + 1] << 8) | (p[i * 4 + 2] << 16) | (static_cast<uint32_t>(p[i * 4 + 3]) << 24);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            // Each group of 16 steps mixes with its own function and visits the 16 words in its
            // own order; the second, for example, starts with words 1, 6, 11, 0.
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The old d is saved first because the shifts below overwrite it before it becomes the
            // new a.
            uint32_t next = d;
            d = c;
            c = b;
            b = b + Rotl(a + f + k[i] + m[g], s[i]);
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};

}  // namespace

std::string RandomToken() {
    // The generator is shared by all callers and isn't thread-safe, so it has a lock of its own,
    // separate from the mutex a LoginState caller may be holding.
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard hold(lock);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) out += digits[random() & 15];
    return out;
}

std::string Md5Hex(const std::string& bytes) { return Md5().Hex(bytes); }

void LoginState::EnsureLoaded(const Site& site) {
    std::lock_guard hold(mutex);
    // The check and the load happen under one lock, so simultaneous first requests load the file
    // once.
    if (!loaded) LoadLocked(site);
}

void LoginState::Reload(const Site& site) {
    std::lock_guard hold(mutex);
    LoadLocked(site);
}

void LoginState::LoadLocked(const Site& site) {
    // Set before the file is read: a missing or broken file isn't tried again on every request,
    // only by Reload.
    loaded = true;
    accounts.clear();
    pictures.clear();
    // Old tokens, grants and sessions go even when the file then can't be read. last_token may
    // keep its value, because looking it up in the emptied map finds nothing.
    tokens.clear();
    grants.clear();
    sessions.clear();
    next_picture = 0;
    std::string text;
    if (!site.ReadData("accounts.json", text)) return;
    boost::property_tree::ptree tree;
    try {
        std::istringstream in(text);
        boost::property_tree::read_json(in, tree);
        // Stands in for a missing list. It must outlive the loops below, as the lambda returns a
        // reference to it.
        const boost::property_tree::ptree none;
        auto list = [&](const char* key) -> const boost::property_tree::ptree& {
            auto child = tree.get_child_optional(key);
            return child ? *child : none;
        };
        // A missing or unconvertible value falls back to the default given; an entry without a
        // name is dropped.
        for (const auto& [unused, node] : list("accounts")) {
            SiteAccount a;
            a.name = node.get<std::string>("name", "");
            a.password = node.get<std::string>("password", "");
            a.uid = node.get<int32_t>("uid", 0);
            a.state = node.get<std::string>("state", "ok");
            a.captcha_always = node.get<bool>("captcha_always", false);
            a.wrong_password_code = node.get<int>("wrong_password_code", 4);
            a.head = node.get<std::string>("head", "");
            if (!a.name.empty()) accounts.push_back(a);
        }
        for (const auto& [unused, node] : list("captcha"))
            pictures.push_back({node.get<std::string>("code", ""), node.get<std::string>("image", "")});
    } catch (const boost::property_tree::ptree_error&) {
        // A broken demo file leaves the site without accounts; every login answers 1.
    }
}

// The pointer leads into the vector, so it is valid only while the lock is held and until an
// account is added.
SiteAccount* LoginState::FindLocked(const std::string& name) {
    for (SiteAccount& a : accounts)
        if (a.name == name) return &a;
    return nullptr;
}

std::string LoginState::NewTicketLocked(int32_t uid) {
    std::string ticket = RandomToken();
    sessions[ticket] = uid;
    return ticket;
}

LoginOutcome LoginState::Login(const std::string& name, const std::string& password, const std::string& domain,
                               const std::string& icode, const std::string& ick) {
    std::lock_guard hold(mutex);
    // The checks run in a fixed order: domain, account, captcha, password, account state. The
    // first that fails decides the code.
    if (domain != kSiteDomain) return {8, {}};
    SiteAccount* a = FindLocked(name);
    if (!a) return {1, {}};
    // A presented token is used up whatever the outcome.
    std::string expected;
    if (!ick.empty()) {
        auto it = tokens.find(ick);
        if (it != tokens.end()) {
            // An expired token leaves expected empty, which the captcha check below treats like no
            // token at all.
            if (Clock::now() - it->second.created <= kCaptchaLife) expected = it->second.code;
            tokens.erase(it);
        }
    }
    // After three wrong passwords the fourth attempt needs a captcha. A captcha refusal returns
    // 512 before the password is compared and leaves the failure count as it is, so a correct
    // password without the captcha is refused too.
    if (a->captcha_always || a->failures >= kCaptchaAfterFailures) {
        if (icode.empty() || expected.empty() || Lower(icode) != Lower(expected)) return {512, {}};
    }
    if (password != a->password) {
        ++a->failures;
        return {a->wrong_password_code, {}};
    }
    // The right password clears the count even if the account's state then refuses the login, as
    // for a banned account, which answers 16.
    a->failures = 0;
    if (int code = StateCode(a->state)) return {code, {}};
    std::string grant = RandomToken();
    grants[grant] = {a->uid, Clock::now()};
    return {0, grant};
}

bool LoginState::Redeem(const std::string& grant, std::string& ticket, int32_t& uid) {
    std::lock_guard hold(mutex);
    auto it = grants.find(grant);
    if (it == grants.end()) return false;
    // Copied because erasing invalidates the iterator. The grant is erased before its age is
    // checked, so it works once at most, and an expired one is removed on its first use.
    Grant g = it->second;
    grants.erase(it);
    if (Clock::now() - g.created > kGrantLife) return false;
    uid = g.uid;
    ticket = NewTicketLocked(uid);
    return true;
}

bool LoginState::IsSession(const std::string& ticket, int32_t uid) {
    std::lock_guard hold(mutex);
    auto it = sessions.find(ticket);
    return it != sessions.end() && it->second == uid;
}

int32_t LoginState::SessionOf(const std::vector<std::pair<std::string, std::string>>& cookies) {
    // Tries every "t" cookie with every "id" cookie: two of each make up to four pairs, in cookie
    // order. The mutex isn't taken here because IsSession locks it for each pair. An id of 0 is
    // skipped, since 0 is the answer for no session.
    for (const auto& [tn, ticket] : cookies) {
        if (tn != "t") continue;
        for (const auto& [idn, id] : cookies) {
            int32_t uid = 0;
            auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), uid);
            if (idn == "id" && !id.empty() && ec == std::errc() && end == id.data() + id.size() && uid != 0 &&
                IsSession(ticket, uid))
                return uid;
        }
    }
    return 0;
}

// The uid isn't checked against the accounts; the caller must pass a real one.
std::string LoginState::OpenSession(int32_t uid) {
    std::lock_guard hold(mutex);
    return NewTicketLocked(uid);
}

std::string LoginState::NameOf(int32_t uid) {
    std::lock_guard hold(mutex);
    for (const SiteAccount& a : accounts)
        if (a.uid == uid) return a.name;
    return {};
}

std::string LoginState::HeadOf(int32_t uid) {
    std::lock_guard hold(mutex);
    for (const SiteAccount& a : accounts)
        if (a.uid == uid) return a.head;
    return {};
}

std::vector<std::string> LoginState::TicketsOf(int32_t uid) {
    std::lock_guard hold(mutex);
    std::vector<std::string> out;
    // Sessions are keyed by ticket, so finding a user's means going through them all. The result
    // is ordered by ticket text, not by age.
    for (const auto& [ticket, owner] : sessions)
        if (owner == uid) out.push_back(ticket);
    return out;
}

int LoginState::Invalidate(const std::string& ticket, int32_t uid) {
    std::lock_guard hold(mutex);
    // With a ticket given the uid is ignored, and the result is 0 or 1.
    return static_cast<int>(std::erase_if(sessions, [&](const auto& s) {
        return ticket.empty() ? s.second == uid : s.first == ticket;
    }));
}

std::string LoginState::NewCaptcha(std::string& code, std::string& image) {
    std::lock_guard hold(mutex);
    // An empty token tells the caller there are no pictures, and this return also keeps the modulo
    // below from dividing by zero.
    if (pictures.empty()) return {};
    // Pictures are handed out in turn: with three, the calls give 0, 1, 2, 0 and so on.
    const Picture& p = pictures[next_picture++ % pictures.size()];
    code = p.code;
    image = p.image;
    std::string token = RandomToken();
    tokens[token] = {code, Clock::now()};
    last_token = token;
    return token;
}

std::string LoginState::CaptchaCode(const std::string& token) {
    std::lock_guard hold(mutex);
    // Age isn't checked here, so an expired token still shows its code although Login no longer
    // accepts it.
    auto it = tokens.find(token);
    return it == tokens.end() ? std::string() : it->second.code;
}

std::string LoginState::LastCaptchaCode() {
    std::lock_guard hold(mutex);
    // Once a login has used up the latest token the result is empty; it doesn't fall back to an
    // earlier one.
    auto it = tokens.find(last_token);
    return it == tokens.end() ? std::string() : it->second.code;
}

std::string LoginState::Register(const std::string& name, const std::string& password, std::string& ticket,
                                 int32_t& uid) {
    std::lock_guard hold(mutex);
    if (!IsRegistrableName(name)) return "请输入帐号（字母、数字、_ . @ -）";
    if (password.empty()) return "请输入密码";
    if (FindLocked(name)) return "该帐号已被注册";
    // New ids start at 20001 and stay above every existing one: with 20500 the highest, the next
    // is 20501.
    int32_t highest = 20000;
    for (const SiteAccount& a : accounts) highest = std::max(highest, a.uid);
    SiteAccount a;
    a.name = name;
    a.password = password;
    a.uid = highest + 1;
    accounts.push_back(a);
    uid = a.uid;
    ticket = NewTicketLocked(uid);
    return {};
}

void LoginState::PutAccount(const SiteAccount& account) {
    std::lock_guard hold(mutex);
    // The name is the key, so replacing an account can change its uid; sessions already open keep
    // the old one.
    if (SiteAccount* a = FindLocked(account.name))
        *a = account;
    else
        accounts.push_back(account);
}

}  // namespace sitesim
