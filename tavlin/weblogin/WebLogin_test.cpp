#include "tavlin/weblogin/WebLogin.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>

#include "base/http/HttpReq.h"
#include "net/cookie/CookieStore.h"
#include "tavlin/weblogin/test/LoginHarness.h"
#include "tests/support/SiteSimTest.h"

namespace {

using sitesim::FaultSpec;
using tavlin::Account;
using tavlin::WebLogin;

Account Named(const std::string& name, const std::string& password) {
    Account a;
    a.name = name;
    a.passwd = password;
    return a;
}

std::string IndependentMd5(const std::string& text) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), d, &n, EVP_md5(), nullptr);
    char hex[3];
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        snprintf(hex, sizeof hex, "%02x", d[i]);
        out += hex;
    }
    return out;
}

class WebLoginTest : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->Reset();
        ASSERT_EQ(LoginControl("reset").status, 200);
        net::Cookies().Clear();
        pump = std::make_unique<tavlin::test::Pump>(sim->ProxyUrl());
        login = std::make_unique<WebLogin>();
        seen.Attach(*login);
    }
    void TearDown() override {
        login.reset();
        sim->Release();
        pump.reset();
    }

    sitesim::RawResponse LoginControl(const std::string& command) {
        return sim->ProxyGet("www", "/__login/" + command);
    }
    bool WaitLoginEnd() {
        size_t before = seen.LoginEnds();
        return pump->Until([&] { return seen.LoginEnds() > before; });
    }
    bool WaitVerify() {
        size_t before = seen.verify.size();
        return pump->Until([&] { return seen.verify.size() > before; });
    }
    // Logs in and answers the error code, or -1 for success.
    int LoginResult(const Account& a) {
        seen.Clear();
        login->Login(a);
        if (!WaitLoginEnd()) return -2;
        return seen.errors.empty() ? -1 : seen.errors.front();
    }
    // A captcha picture fetched as the captcha window would: its "ick" token.
    std::string FetchCaptchaToken() {
        qvbase::HttpReq req;
        req.SetUrl("http://captcha.site.test/getcode.do?t=IM_game_login&rnd=7");
        req.Send();
        req.ReadBody();
        EXPECT_EQ(req.GetStatusCode(), 200);
        EXPECT_EQ(req.GetResponseBody().substr(1, 3), "PNG");
        return tavlin::GetCookieValue("ick", req.QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE));
    }

    std::unique_ptr<tavlin::test::Pump> pump;
    std::unique_ptr<WebLogin> login;
    tavlin::test::Outcomes seen;
};

TEST_F(WebLoginTest, DemoAccountSignsInWithTicketAndCookies) {
    EXPECT_EQ(LoginResult(Named("alice", "demo-alice-1")), -1);
    EXPECT_EQ(seen.loggedIn, std::vector<bool>{true});
    EXPECT_EQ(seen.started, 1);
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_EQ(login->uid, 10001);
    EXPECT_EQ(login->ticket.size(), 32u);
    EXPECT_EQ(login->loginName, "alice");
    EXPECT_EQ(login->loginState, WebLogin::kLoggedIn);
    EXPECT_EQ(login->account.passwd, "demo-alice-1");
    std::string jar = net::Cookies().GetCookieHeader("http://app.site.test/");
    EXPECT_NE(jar.find("t=" + login->ticket), std::string::npos) << jar;
    EXPECT_NE(jar.find("id=10001"), std::string::npos) << jar;

    auto form = sim->Requests("/RL.do");
    ASSERT_EQ(form.size(), 1u);
    EXPECT_EQ(form[0].method, "POST");
    EXPECT_EQ(form[0].host, "www.site.test");
    EXPECT_EQ(form[0].body, "email=alice&password=demo-alice-1&domain=site.test");
    EXPECT_EQ(form[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(form[0].Header("User-Agent"), "TavLinClient");
    auto back = sim->Requests("/RL_back.do");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].method, "GET");
    // The grant in the callback address works once.
    qvbase::HttpReq replay;
    replay.SetUrl(back[0].target.c_str());
    replay.Send();
    EXPECT_EQ(replay.GetStatusCode(), 302);
    EXPECT_TRUE(replay.QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE).empty());

    login->Logout();
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_EQ(seen.loggedIn, (std::vector<bool>{true, false}));
    EXPECT_EQ(login->ticket.size(), 32u) << "Logout keeps the ticket";
}

TEST_F(WebLoginTest, SiteErrorCodesReachTheErrorSignal) {
    ASSERT_EQ(LoginControl("account?name=pw128&password=right&uid=30001&wrong_password_code=128").status, 200);
    ASSERT_EQ(LoginControl("account?name=pw1024&password=right&uid=30002&wrong_password_code=1024").status, 200);
    struct Case {
        Account account;
        int code;
    } cases[] = {
        {Named("alice", "wrong"), 4},
        {Named("nobody", "x"), 1},
        {Named("banned", "demo-banned"), 16},
        {Named("inactive", "demo-inactive"), 32},
        {Named("cancelled", "demo-cancelled"), 64},
        {Named("security", "demo-security"), 256},
        {Named("pw128", "no"), 128},
        {Named("pw1024", "no"), 1024},
        {Named("bob", "demo-bob-2"), 512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginResult(c.account), c.code) << c.account.name;
        EXPECT_TRUE(seen.loggedIn.empty());
        EXPECT_EQ(login->loginState, WebLogin::kIdle);
    }
    EXPECT_FALSE(login->IsLoggedIn());
}

TEST_F(WebLoginTest, MalformedFirstAndSecondRepliesFailWithTheirCodes) {
    const std::string grantless = "http://passport.site.test/RL_back.do?g=bogus";
    struct Case {
        const char* what;
        std::string loginPath;  // on www.site.test
        std::vector<FaultSpec> faults;
        int code;
        std::string ticket;  // what the second reply left behind
    } cases[] = {
        {"errCode 512 then &", "/RL.do", {FaultSpec("/RL.do").Location("http://www.site.test/f?errCode=512&x")}, 512, ""},
        {"scripted 4096", "/RL.do", {FaultSpec("/RL.do").Location("http://www.site.test/f?errCode=4096&r=1")}, 4096, ""},
        {"errCode letter", "/RL.do", {FaultSpec("/RL.do").Location("http://www.site.test/f?errCode=x")}, 0, ""},
        {"errCode too big", "/RL.do", {FaultSpec("/RL.do").Location("http://www.site.test/f?errCode=99999999999")}, 0, ""},
        {"200 for 302", "/RL.do", {FaultSpec("/RL.do").Status(200)}, 0, ""},
        {"no Location", "/status/302", {}, WebLogin::kNoLocation, ""},
        {"no Set-Cookie", "/status/302?location=http%3A%2F%2Fwww.site.test%2F", {}, WebLogin::kCookieRefused, ""},
        {"second 200", "/status/302",
         {FaultSpec("/status/302").Location(grantless).SetCookie("p=1"),
          FaultSpec("/RL_back.do").Status(200).SetCookie("t=abc").SetCookie("id=123")}, 0, ""},
        {"id 0", "/status/302",
         {FaultSpec("/status/302").Location(grantless).SetCookie("p=1"),
          FaultSpec("/RL_back.do").SetCookie("t=abc").SetCookie("id=0")}, 0, "abc"},
        {"id 12x", "/status/302",
         {FaultSpec("/status/302").Location(grantless).SetCookie("p=1"),
          FaultSpec("/RL_back.do").SetCookie("t=abc").SetCookie("id=12x")}, 0, "abc"},
        {"no id", "/status/302",
         {FaultSpec("/status/302").Location(grantless).SetCookie("p=1"), FaultSpec("/RL_back.do").SetCookie("t=abc")},
         0, "abc"},
        {"used grant", "/status/302", {FaultSpec("/status/302").Location(grantless).SetCookie("p=1")}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sim->ClearFaults());
        for (const FaultSpec& f : c.faults) ASSERT_TRUE(sim->SetFault(f));
        tavlin::LoginSites sites;
        sites.loginUrl = "http://www.site.test" + c.loginPath;
        WebLogin scripted(sites);
        seen.Attach(scripted);
        seen.Clear();
        scripted.Login(Named("alice", "demo-alice-1"));
        ASSERT_TRUE(WaitLoginEnd());
        EXPECT_EQ(seen.errors, std::vector<int>{c.code});
        EXPECT_EQ(scripted.ticket, c.ticket);
        EXPECT_EQ(scripted.uid, 0);
    }
}

TEST_F(WebLoginTest, CaptchaIsAskedThenPassedWithTheRightCodeOnly) {
    Account bob = Named("bob", "demo-bob-2");
    ASSERT_EQ(LoginResult(bob), 512);

    // A wrong code is refused and uses the token up.
    std::string token = FetchCaptchaToken();
    ASSERT_EQ(token.size(), 32u);
    seen.Clear();
    login->PostLoginForm("IM_game_login", token, bob, "zzzz");
    ASSERT_TRUE(WaitLoginEnd());
    EXPECT_EQ(seen.errors, std::vector<int>{512});

    token = FetchCaptchaToken();
    std::string code = LoginControl("captcha?token=" + token).body;
    ASSERT_FALSE(code.empty());
    sim->Clear();
    seen.Clear();
    login->PostLoginForm("IM_game_login", token, bob, code);
    ASSERT_TRUE(WaitLoginEnd());
    EXPECT_EQ(seen.loggedIn, std::vector<bool>{true});
    EXPECT_EQ(login->uid, 10002);
    auto form = sim->Requests("/RL.do");
    ASSERT_EQ(form.size(), 1u);
    EXPECT_EQ(form[0].body, "email=bob&password=demo-bob-2&domain=site.test&icode=" + code +
                                "&key_id=IM_game_login&captcha_type=IM_game_login");
    EXPECT_NE(form[0].Header("Cookie").find("ick=" + token), std::string::npos)
        << "the captcha cookie stored for the site root rides to the main host";
    EXPECT_EQ(LoginControl("captcha?token=" + token).status, 404) << "the token was used up";
}

TEST_F(WebLoginTest, ThreeWrongPasswordsBringTheCaptchaAndUserTextIsEncoded) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LoginResult(Named("alice", "bad&password=x")), 4);
    EXPECT_EQ(LoginResult(Named("alice", "demo-alice-1")), 512);
    sim->Clear();
    seen.Clear();
    login->PostLoginForm("IM_game_login", "none", Named("测试 &x=", "p w"), "a&domain=evil");
    ASSERT_TRUE(WaitLoginEnd());
    EXPECT_EQ(seen.errors, std::vector<int>{1});
    auto form = sim->Requests("/RL.do");
    ASSERT_EQ(form.size(), 1u);
    EXPECT_EQ(form[0].body, "email=%E6%B5%8B%E8%AF%95+%26x%3D&password=p+w&domain=site.test&icode=a%26domain%3Devil"
                            "&key_id=IM_game_login&captcha_type=IM_game_login");
    // An empty code sends no captcha fields and stores no captcha cookie.
    net::Cookies().Clear();
    sim->Clear();
    login->PostLoginForm("IM_game_login", "tok", Named("alice", "x"), "");
    ASSERT_TRUE(WaitLoginEnd());
    EXPECT_EQ(sim->Requests("/RL.do").at(0).body, "email=alice&password=x&domain=site.test");
    EXPECT_TRUE(net::Cookies().GetCookieHeader("http://www.site.test/").empty());
}

TEST_F(WebLoginTest, StalledSiteTimesOutAndLateAnswersAreDropped) {
    // A hanging login ends with 0 once the time limit passes; releasing it later changes nothing.
    ASSERT_TRUE(sim->SetFault(FaultSpec("/RL.do").Hang().Times(1)));
    login->Login(Named("alice", "demo-alice-1"));
    ASSERT_EQ(sim->WaitForHits("/RL.do", 1), 1);
    pump->Step(WebLogin::kDefaultTimeoutMs - 10);
    EXPECT_TRUE(seen.errors.empty());
    pump->Step(20);
    EXPECT_EQ(seen.errors, std::vector<int>{0});
    sim->Release();
    EXPECT_EQ(sim->WaitUntilNoneHeld(), 0);

    // A slow first attempt overtaken by a second one: only the second one counts.
    seen.Clear();
    ASSERT_TRUE(sim->SetFault(FaultSpec("/RL.do").Hang().Times(1)));
    login->Login(Named("alice", "demo-alice-1"));
    ASSERT_EQ(sim->WaitForHits("/RL.do", 2), 2);
    login->Login(Named("carol@site.test", "demo-carol-3"));
    ASSERT_TRUE(WaitLoginEnd());
    EXPECT_EQ(login->uid, 10003);
    std::string ticket = login->ticket;
    sim->Release();
    EXPECT_EQ(sim->WaitUntilNoneHeld(), 0);
    pump->Step(WebLogin::kDefaultTimeoutMs * 2);
    EXPECT_EQ(seen.loggedIn, std::vector<bool>{true});
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(login->uid, 10003);
    EXPECT_EQ(login->ticket, ticket);
    EXPECT_EQ(login->loginName, "carol@site.test");
}

TEST_F(WebLoginTest, PassportCheckAndReloginAfterTheTicketEnds) {
    ASSERT_EQ(LoginResult(Named("alice", "demo-alice-1")), -1);
    login->VerifyPassport();
    ASSERT_TRUE(WaitVerify());
    EXPECT_EQ(seen.verify, std::vector<int>{0});
    auto check = sim->Requests("/passport/verify");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_NE(check[0].Header("Cookie").find("t=" + login->ticket + "; id=10001"), std::string::npos);

    struct Case {
        const char* what;
        std::vector<FaultSpec> faults;
        int result;
    } cases[] = {
        {"500", {FaultSpec("/passport/verify").Status(500).Times(1)}, 3},
        {"line break", {FaultSpec("/passport/verify").Body("1\n").Times(1)}, 2},
        {"valid again", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const FaultSpec& f : c.faults) ASSERT_TRUE(sim->SetFault(f));
        seen.verify.clear();
        login->VerifyPassport();
        ASSERT_TRUE(WaitVerify());
        EXPECT_EQ(seen.verify, std::vector<int>{c.result});
    }

    // No answer at all: 3 after the time limit.
    ASSERT_TRUE(sim->SetFault(FaultSpec("/passport/verify").Hang().Times(1)));
    seen.verify.clear();
    login->VerifyPassport();
    ASSERT_EQ(sim->WaitForHits("/passport/verify", 5), 5);
    pump->Step(WebLogin::kDefaultTimeoutMs + 1);
    EXPECT_EQ(seen.verify, std::vector<int>{3});
    sim->Release();

    // The site ends the session: the check says 2, a re-login with the saved account gets a new one.
    std::string old = login->ticket;
    ASSERT_EQ(LoginControl("invalidate?ticket=" + old).body, "1");
    seen.verify.clear();
    login->VerifyPassport();
    ASSERT_TRUE(WaitVerify());
    EXPECT_EQ(seen.verify, std::vector<int>{2});
    EXPECT_EQ(login->ticket, old) << "a failed check changes nothing";
    EXPECT_EQ(LoginResult(login->account), -1);
    EXPECT_NE(login->ticket, old);
    seen.verify.clear();
    login->VerifyPassport();
    ASSERT_TRUE(WaitVerify());
    EXPECT_EQ(seen.verify, std::vector<int>{0});
}

TEST_F(WebLoginTest, TransferLinksCarryTheSessionToSitePagesOnly) {
    WebLogin offline;
    std::string link = offline.MakeTransferUrlFor("abc", 42, 1700000000, "http://g.site.test/a?b=1&c=:#frag/x");
    EXPECT_EQ(link, "http://passport.site.test/transfer.do?id=42&time=1700000000&m=" +
                        IndependentMd5("abc1700000000").substr(0, 16) +
                        "&origURL=http%3A//g.site.test/a%3Fb%3D1%26c%3D%3A#frag/x");

    ASSERT_EQ(LoginResult(Named("alice", "demo-alice-1")), -1);
    int now = static_cast<int>(time(nullptr));
    struct Case {
        const char* what;
        std::string link;
        std::string location;
        bool session;
    } cases[] = {
        {"valid", login->MakeTransferUrl(now, "http://g.site.test/101/?x=1 2"), "http://g.site.test/101/?x=1 2", true},
        {"wrong digest", login->MakeTransferUrlFor("other", login->uid, now, "http://g.site.test/"),
         "http://g.site.test/", false},
        {"stale time", login->MakeTransferUrl(now - 3600, "http://g.site.test/"), "http://g.site.test/", false},
        {"off-site target", login->MakeTransferUrl(now, "http://evil.example/"), "http://www.site.test/", true},
        {"look-alike host", login->MakeTransferUrl(now, "http://site.test.evil.example/"), "http://www.site.test/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvbase::HttpReq req;
        req.SetUrl(c.link.c_str());
        req.Send();
        EXPECT_EQ(req.GetStatusCode(), 302);
        EXPECT_EQ(req.QueryHeader(qvbase::HTTP_QUERY_LOCATION), c.location);
        std::string cookies = req.QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE);
        EXPECT_EQ(tavlin::GetCookieValue("t", cookies), c.session ? login->ticket : "");
    }
}

TEST_F(WebLoginTest, SiteServesRegistrationAndHelpPages) {
    struct Case {
        const char *host, *path;
    } pages[] = {{"site.test", "/GetPasswd.do"},
                 {"www", "/GetPasswd.do"},
                 {"safe", "/help_jsp/safety_help.jsp"},
                 {"reg", "/qv6242.do?ss=17044&rt=27&g=1"}};
    for (const Case& p : pages) {
        sitesim::RawResponse r = sim->ProxyGet(p.host, p.path);
        EXPECT_EQ(r.status, 200) << p.host << p.path;
        EXPECT_TRUE(r.HeaderValues("Set-Cookie").empty());
    }

    // A registration gives a live session at once.
    qvbase::HttpReq reg;
    reg.SetUrl("http://reg.site.test/qv6242.do");
    reg.SetVerb("POST");
    reg.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    reg.SetPostData("name=newbie_1&password=pw");
    reg.Send();
    ASSERT_EQ(reg.GetStatusCode(), 200);
    std::string cookies = reg.QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE);
    EXPECT_EQ(tavlin::GetCookieValue("c_reg_acc", cookies), "newbie_1");
    login->ticket = tavlin::GetCookieValue("t", cookies);
    login->uid = std::stoi(tavlin::GetCookieValue("id", cookies));
    login->VerifyPassport();
    ASSERT_TRUE(WaitVerify());
    EXPECT_EQ(seen.verify, std::vector<int>{0});
    EXPECT_EQ(LoginResult(Named("newbie_1", "pw")), -1);

    // The name is taken now; a bad name is refused; neither sets cookies.
    for (const char* body : {"name=newbie_1&password=pw", "name=a%20b&password=pw", "name=x&password="}) {
        qvbase::HttpReq again;
        again.SetUrl("http://reg.site.test/qv6242.do");
        again.SetVerb("POST");
        again.SetPostData(body);
        again.Send();
        EXPECT_EQ(again.GetStatusCode(), 200);
        EXPECT_TRUE(again.QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE).empty()) << body;
    }
}

}  // namespace
