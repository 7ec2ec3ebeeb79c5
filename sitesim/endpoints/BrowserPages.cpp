// Pages for the browser host's tests: "/tlb/page" builds a small HTML page from its query
// (title, gameurl, icon, deep=1 puts the game address deep in the tree, cookie sets a
// document cookie, open opens a window from script, clickopen opens one on a click into the
// page, keys=1 turns the page blue on a key press, frame embeds a frame of that address,
// input=1 puts a text field at 10,10, images=N adds N small uncacheable pictures).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

// A JavaScript string literal.
std::string Js(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\' || c < 0x20 || c == '<') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

void Page(const Request& request, Reply& reply, Site&) {
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + EscapeMarkup(request.Param("title")) + "</title>";
    if (!request.Param("icon").empty())
        html += "<link rel=\"shortcut icon\" href=\"" + EscapeMarkup(request.Param("icon")) + "\">";
    html += "</head><body style=\"margin:0;background:#00c800\"><div style=\"width:300px;height:200px\"></div>";
    std::string game = request.Param("gameurl");
    if (!game.empty()) {
        std::string input = "<input id=\"gameurl\" type=\"hidden\" value=\"" + EscapeMarkup(game) + "\">";
        html += request.Param("deep") == "1" ? "<div><div><div><div>" + input + "</div></div></div></div>" : input;
    }
    int images = std::clamp(std::atoi(request.Param("images").c_str()), 0, 100);
    for (int i = 0; i < images; ++i)
        html += "<img width=\"8\" height=\"8\" src=\"/bytes?size=4096&amp;type=image/gif&amp;i=" + std::to_string(i) + "\">";
    if (request.Param("input") == "1")
        html += "<input id=\"typed\" style=\"position:absolute;left:10px;top:10px;width:200px;height:24px\">";
    if (!request.Param("frame").empty())
        html += "<iframe name=\"inner\" src=\"" + EscapeMarkup(request.Param("frame")) + "\"></iframe>";
    std::string script;
    if (!request.Param("cookie").empty()) script += "document.cookie=" + Js(request.Param("cookie")) + ";";
    if (!request.Param("open").empty()) script += "window.open(" + Js(request.Param("open")) + ");";
    if (request.Param("keys") == "1")
        script += "document.addEventListener(\"keydown\",function(){document.body.style.background=\"#0000c8\";});";
    if (!request.Param("clickopen").empty())
        script += "document.addEventListener(\"click\",function(){window.open(" + Js(request.Param("clickopen")) + ");});";
    if (!script.empty()) html += "<script>" + script + "</script>";
    html += "</body></html>";
    reply.status = 200;
    reply.content_type = "text/html; charset=utf-8";
    reply.body = std::move(html);
    reply.Header("Cache-Control", "no-store");
}

}  // namespace

void RegisterBrowserPages(Router& router) { router.Add("GET", "", "/tlb/page", Page); }

}  // namespace sitesim
