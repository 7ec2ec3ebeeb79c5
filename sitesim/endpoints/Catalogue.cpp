// The game service's catalogue, read from games.json at each request (tests may change their
// copy): `games` (id, name, logo, logo75, url), `groups` (name optional, nested `groups`, `apps`
// by id) and `menu` (host, `apps` by id). Names go into the XML escaped, whatever they hold.
//
//   GET gadget.site.test/getappmenulist.do?l=game   the user's own games
//
// The signed game list (POST /zuviduzedu/gamelist) answers with GameListXml.
#include "sitesim/endpoints/Catalogue.h"

#include <boost/property_tree/json_parser.hpp>

#include <map>
#include <sstream>

#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

using boost::property_tree::ptree;

struct Catalogue {
    ptree tree;
    std::map<int, const ptree*> games;

    explicit Catalogue(const Site& site) {
        std::string text;
        if (!site.ReadData("games.json", text)) return;
        try {
            std::istringstream in(text);
            boost::property_tree::read_json(in, tree);
        } catch (const boost::property_tree::ptree_error&) {
            tree.clear();  // a broken demo file gives an empty catalogue
        }
        if (auto list = tree.get_child_optional("games"))
            for (const auto& [unused, game] : *list) games[game.get<int>("id", 0)] = &game;
    }

    // The game's child elements; an id the file does not list gives the id alone.
    std::string AppFields(int id) const {
        std::string out;
        auto it = games.find(id);
        if (it == games.end()) return out;
        for (const char* field : {"name", "logo", "logo75", "url"})
            out += std::string("<") + field + ">" + EscapeMarkup(it->second->get<std::string>(field, "")) + "</" + field + ">";
        return out;
    }

    void AppendGroup(const ptree& group, std::string& out) const {
        auto name = group.get_optional<std::string>("name");
        out += name ? "<type name=\"" + EscapeMarkup(*name) + "\">" : std::string("<type>");
        if (auto subgroups = group.get_child_optional("groups"))
            for (const auto& [unused, sub] : *subgroups) AppendGroup(sub, out);
        if (auto apps = group.get_child_optional("apps"))
            for (const auto& [unused, app] : *apps) {
                int id = app.get_value<int>(0);
                out += "<app><id>" + std::to_string(id) + "</id>" + AppFields(id) + "</app>";
            }
        out += "</type>\n";
    }
};

void MenuList(const Request&, Reply& reply, Site& site) {
    reply.status = 200;
    reply.content_type = "text/xml; charset=utf-8";
    reply.body = MenuListXml(site);
}

}  // namespace

std::string MenuListXml(const Site& site) {
    Catalogue c(site);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<menu host=\"" +
                      EscapeMarkup(c.tree.get<std::string>("menu.host", "")) + "\">\n";
    if (auto apps = c.tree.get_child_optional("menu.apps"))
        for (const auto& [unused, app] : *apps) {
            int id = app.get_value<int>(0);
            out += "<app id=\"" + std::to_string(id) + "\">" + c.AppFields(id) + "</app>\n";
        }
    return out + "</menu>\n";
}

std::string GameListXml(const Site& site) {
    Catalogue c(site);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamelist>\n";
    if (auto groups = c.tree.get_child_optional("groups"))
        for (const auto& [unused, group] : *groups) c.AppendGroup(group, out);
    return out + "</gamelist>\n";
}

void RegisterCatalogue(Router& router) { router.Add("GET", "gadget.site.test", "/getappmenulist.do", MenuList); }

}  // namespace sitesim
