/*
 * Answers requests with HTML files from the site's data, either looked up by host and path or
 * filled in from a game's card. Both entry points return false with the reply untouched when the
 * file cannot be read, so the caller can still answer otherwise.
 */
#include "sitesim/endpoints/DemoPages.h"

#include "sitesim/common/Escape.h"
#include "sitesim/server/Exchange.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

void Html(std::string body, Reply& reply) {
    reply.status = 200;
    reply.content_type = "text/html; charset=utf-8";
    reply.Header("Cache-Control", "no-store");
    reply.body = std::move(body);
}

void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    // The search resumes after the inserted value, so a value containing its own mark does not
    // loop forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

bool ServeDemoPage(const Request& request, Reply& reply, const Site& site) {
    std::string file = "pages/" + request.host + request.path;
    // A path "/" reads "index.html" in the host's folder, and "/help" reads "help.html".
    file += file.back() == '/' ? "index.html" : ".html";
    std::string body;
    if (!site.ReadData(file, body)) return false;
    Html(std::move(body), reply);
    return true;
}

bool ServeDemoGamePage(const GameCard& game, Reply& reply, const Site& site) {
    std::string body;
    if (!site.ReadData("pages/game.html", body)) return false;
    ReplaceAll(body, "{{name}}", EscapeMarkup(game.name));
    ReplaceAll(body, "{{icon}}", EscapeMarkup(game.icon));
    ReplaceAll(body, "{{favicon}}", EscapeMarkup(game.favicon));
    Html(std::move(body), reply);
    return true;
}

}  // namespace sitesim
