// The demo games' pages and the lobby's fixed site pages, for the main window's tabs: each an
// HTML page titled the way the site titles its game pages ("溪庭 - <name> - 澜星网"), with the
// site's icon and a counter that runs from the page's load (a reload starts it again). A data
// folder with pages of its own (DemoPages.h) has those served instead.
//
//   GET <game host>/<path>   the game of games.json whose address this is, else the host's page
//                            ("/") or its files (as every host's)
//   GET gadget.site.test/zuviduzedu/hot, svc.site.test/menulist/beta1, home.site.test/Home.do
#include <boost/property_tree/json_parser.hpp>

#include <sstream>

#include "sitesim/endpoints/DemoPages.h"
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Router.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

// The demo game at this address (host and path, query ignored); an empty name for none.
GameCard FindGame(const Site& site, const std::string& address) {
    std::string text;
    if (!site.ReadData("games.json", text)) return {};
    boost::property_tree::ptree tree;
    try {
        std::istringstream in(text);
        boost::property_tree::read_json(in, tree);
    } catch (const boost::property_tree::ptree_error&) {
        return {};
    }
    auto games = tree.get_child_optional("games");
    if (!games) return {};
    for (const auto& [unused, game] : *games) {
        std::string url = game.get<std::string>("url", "");
        url = url.substr(0, url.find('?'));
        if (url == address)
            return {game.get<std::string>("name", ""), game.get<std::string>("logo75", ""),
                    game.get<std::string>("logo", "")};
    }
    return {};
}

void Page(const std::string& title, const std::string& heading, Reply& reply) {
    reply.status = 200;
    reply.content_type = "text/html; charset=utf-8";
    reply.Header("Cache-Control", "no-store");
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + EscapeMarkup(title) +
                 "</title><link rel=\"icon\" href=\"/favicon.ico\"></head>"
                 "<body style=\"margin:0;font:24px sans-serif;background:#2d6fb4;color:#fff\">"
                 "<h1 style=\"margin:40px\">" + EscapeMarkup(heading) + "</h1>"
                 "<p style=\"margin:40px\" id=\"ticks\">0</p>"
                 "<script>var t=0;setInterval(function(){document.getElementById('ticks').textContent=++t;},100);"
                 "</script></body></html>";
}

void GamePage(const Request& request, Reply& reply, Site& site) {
    if (ServeDemoPage(request, reply, site)) return;
    GameCard game = FindGame(site, "http://" + request.host + request.path);
    if (!game.name.empty() && ServeDemoGamePage(game, reply, site))
        return;
    else if (!game.name.empty())
        Page("溪庭 - " + game.name + " - 澜星网", game.name, reply);
    else if (request.path == "/")
        Page(request.host, request.host, reply);
    else
        StaticFile(request, reply, site);  // the host's files and icon
}

void SitePage(const Request& request, Reply& reply, Site& site) {
    if (ServeDemoPage(request, reply, site)) return;
    Page("溪庭 - " + request.host + " - 澜星网", request.host + request.path, reply);
}

}  // namespace

void RegisterGamePages(Router& router) {
    for (const char* host : {"g.site.test", "apps.site.test", "dragon.game.site.test", "pirate.game.site.test",
                             "s1.sanguo.site.test"})
        router.Add("GET", host, "/*", GamePage);
    router.Add("GET", "gadget.site.test", "/zuviduzedu/hot", SitePage);
    router.Add("GET", "svc.site.test", "/menulist/beta1", SitePage);
    router.Add("GET", "home.site.test", "/Home.do", SitePage);
}

}  // namespace sitesim
