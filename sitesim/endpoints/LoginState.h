// The site's accounts, captcha tokens, login grants and sessions, shared by the login endpoints.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sitesim {

class Site;

struct SiteAccount {
    std::string name;  // byte for byte, case-sensitive
    std::string password;
    int32_t uid = 0;
    std::string state = "ok";  // ok, banned, inactive, cancelled, security
    bool captcha_always = false;
    int wrong_password_code = 4;  // what a wrong password answers (4, or 1, 128, 1024)
    int failures = 0;             // wrong passwords in a row; 3 or more ask for a captcha
    std::string head;             // the portrait's address; empty: the site's default pictures
};

// Outcome of a login form: 0 = success with `grant`, else the error code.
struct LoginOutcome {
    int code = 0;
    std::string grant;
};

class LoginState {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kCaptchaLife = std::chrono::seconds(300);
    static constexpr auto kGrantLife = std::chrono::seconds(60);
    static constexpr int kCaptchaAfterFailures = 3;

    // Loads data/accounts.json of the site on first use.
    void EnsureLoaded(const Site& site);
    void Reload(const Site& site);

    // The form fields of a login; ick is the captcha token the client's cookie carried.
    LoginOutcome Login(const std::string& name, const std::string& password, const std::string& domain,
                       const std::string& icode, const std::string& ick);
    // Turns a grant into a session: true with the ticket and uid.
    bool Redeem(const std::string& grant, std::string& ticket, int32_t& uid);
    bool IsSession(const std::string& ticket, int32_t uid);
    // The user of the first ("t", "id") pair among the cookies that is a session; 0 for none.
    int32_t SessionOf(const std::vector<std::pair<std::string, std::string>>& cookies);
    // A new session of the user; its ticket.
    std::string OpenSession(int32_t uid);
    // The account name of a user id; empty when unknown.
    std::string NameOf(int32_t uid);
    std::string HeadOf(int32_t uid);  // the account's portrait address, empty for none
    std::vector<std::string> TicketsOf(int32_t uid);
    // Ends sessions by ticket (or all of a uid when ticket is empty); returns how many.
    int Invalidate(const std::string& ticket, int32_t uid);

    // A new captcha token with its code and picture file (relative to the data folder).
    std::string NewCaptcha(std::string& code, std::string& image);
    // The code of a token (empty when unknown) and of the latest token.
    std::string CaptchaCode(const std::string& token);
    std::string LastCaptchaCode();

    // Registration: an error text, or empty with the new account's session.
    std::string Register(const std::string& name, const std::string& password, std::string& ticket,
                         int32_t& uid);
    void PutAccount(const SiteAccount& account);

private:
    struct Token {
        std::string code;
        Clock::time_point created;
    };
    struct Grant {
        int32_t uid;
        Clock::time_point created;
    };
    struct Picture {
        std::string code, image;
    };

    void LoadLocked(const Site& site);
    std::string NewTicketLocked(int32_t uid);
    SiteAccount* FindLocked(const std::string& name);

    std::mutex mutex;
    bool loaded = false;
    std::vector<SiteAccount> accounts;
    std::vector<Picture> pictures;
    size_t next_picture = 0;
    std::map<std::string, Token> tokens;
    std::string last_token;
    std::map<std::string, Grant> grants;
    std::map<std::string, int32_t> sessions;  // ticket -> uid
};

// A random token of 32 lower-case hexadecimal digits.
std::string RandomToken();
// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(const std::string& bytes);

}  // namespace sitesim
