#pragma once
// The site addresses the login windows show or fetch, beside those of the network login
// (tavlin::LoginSites); fixed by the build, replaceable by tests.
#include <string>
#include <vector>

namespace lobby {

struct LoginPages {
    std::string captchaRoot = "http://captcha.site.test/";    // + "getcode.do?t=..."
    std::string siteRootUrl = "http://site.test/";            // + "GetPasswd.do" (the panel's link)
    std::string mainHost = "http://www.site.test";            // + "/GetPasswd.do" (the error text)
    std::string securityHost = "http://safe.site.test";       // + "/help_jsp/safety_help.jsp"
    std::string registrationPage = "http://reg.site.test/qv6242.do?ss=17044&rt=27&g=";  // + sub-version
    // Registration cookies are taken only from pages under these domains (and their sub-hosts).
    std::vector<std::string> siteDomains = {"site.test"};
};

const LoginPages& GetLoginPages();
void SetLoginPages(const LoginPages& pages);

}  // namespace lobby
