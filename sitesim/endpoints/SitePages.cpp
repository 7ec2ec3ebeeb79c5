// The site's pages the lobby's menus and messages open: the help page, the feedback form (it
// shows the version, system and user it was given), the game-list page of the application host
// and the site's home page. Small HTML pages; their content is not relied upon.
//
//   GET gadget.site.test/help.html[?login]
//   GET gadget.site.test/feedback.html?ver=V&sv=S&uid=U
//   (both also on www.site.test: the simulator's own address, http://127.0.0.1:PORT/, which a
//   desktop browser without the proxy reaches)
//   GET app.site.test/app/apps/list?origin=106
//   GET www.site.test/   (the home page; other hosts' "/" stay the generic page)
#include "sitesim/common/Escape.h"
#include "sitesim/endpoints/DemoPages.h"
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Router.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

void Page(Reply& reply, const std::string& title, const std::string& body) {
    reply.Text(200, "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + EscapeMarkup(title) +
                        "</title></head><body><h1>" + EscapeMarkup(title) + "</h1>" + body + "</body></html>\n");
    reply.content_type = "text/html; charset=utf-8";
    reply.Header("Cache-Control", "no-cache");
}

void Help(const Request& request, Reply& reply, Site& site) {
    if (!ServeDemoPage(request, reply, site)) Page(reply, "新手帮助", "<p>澜星游戏大厅的使用帮助。</p>");
}

void Feedback(const Request& request, Reply& reply, Site&) {
    Page(reply, "意见反馈",
         "<form method=\"post\"><p>版本 <span id=\"ver\">" + EscapeMarkup(request.Param("ver")) +
             "</span>，系统 <span id=\"sv\">" + EscapeMarkup(request.Param("sv")) + "</span>，用户 <span id=\"uid\">" +
             EscapeMarkup(request.Param("uid")) + "</span></p><textarea name=\"text\"></textarea></form>");
}

void GameListPage(const Request& request, Reply& reply, Site& site) {
    if (!ServeDemoPage(request, reply, site)) Page(reply, "应用中心", "<p>添加应用。</p>");
}

void HomePage(const Request& request, Reply& reply, Site& site) {
    if (!ServeDemoPage(request, reply, site)) Page(reply, "澜星网", "<p>首页</p>");
}

}  // namespace

void RegisterSitePages(Router& router) {
    router.Add("GET", "gadget.site.test", "/help.html", Help);
    router.Add("GET", "gadget.site.test", "/feedback.html", Feedback);
    router.Add("GET", "www.site.test", "/help.html", Help);
    router.Add("GET", "www.site.test", "/feedback.html", Feedback);
    router.Add("GET", "app.site.test", "/app/apps/list", GameListPage);
    router.Add("GET", "www.site.test", "/", HomePage);
}

}  // namespace sitesim
