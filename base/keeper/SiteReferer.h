#pragma once
// The Referer requests to the site's hosts carry: a URL whose host equals one of the domains
// or ends with "." and one of them gets the header with this value.
#include <string>
#include <vector>

namespace qvbase {

struct SiteReferer {
    std::vector<std::string> domains;
    std::string url;
};

}  // namespace qvbase
