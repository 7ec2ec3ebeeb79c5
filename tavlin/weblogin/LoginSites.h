#pragma once
// The site addresses the network login speaks to, handed to WebLogin by its owner (the lobby
// cuts them from its site map); the defaults are the site.test hosts.

#include <string>

namespace tavlin {

struct LoginSites {
    std::string loginUrl = "http://www.site.test/RL.do";
    std::string siteDomain = "site.test";            // the form's "domain" field
    std::string siteRootUrl = "http://site.test/";   // where the captcha cookie is stored
    std::string mainRootUrl = "http://www.site.test/";
    std::string passportCheckUrl = "http://gadget.site.test/passport/verify";
    std::string transferUrl = "http://passport.site.test/transfer.do";
};

}  // namespace tavlin
