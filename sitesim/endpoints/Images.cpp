// Images and other files under data/static: a GET of any path no other endpoint serves looks for
// data/static/<host>/<path>, then data/static/<path>.
#include <functional>
#include <string_view>

#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

struct Type {
    std::string_view extension;
    std::string_view mime;
};

// An entry matches by the end of the path with its dot included, so "logo.png" is image/png while
// "logopng" falls through to the default.
constexpr Type kTypes[] = {
    {".png", "image/png"},        {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},        {".bmp", "image/bmp"},        {".ico", "image/x-icon"},
    {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
    {".css", "text/css"},         {".js", "application/javascript"},
    {".xml", "text/xml; charset=utf-8"},   {".json", "application/json"},
    {".txt", "text/plain; charset=utf-8"}, {".zip", "application/zip"},
};

std::string_view MimeType(const std::string& path) {
    // The length test comes first because the substr offset would wrap around for a path shorter
    // than the extension.
    for (const auto& t : kTypes)
        if (path.size() >= t.extension.size() &&
            SameName(std::string_view(path).substr(path.size() - t.extension.size()), t.extension))
            return t.mime;
    return "application/octet-stream";
}

}  // namespace

void StaticFile(const Request& request, Reply& reply, Site& site) {
    // The path must hold at least its leading slash, since substr(1) throws on an empty string.
    std::string relative = request.path.substr(1);
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    std::string body;
    // The host's own folder wins; the shared file is read only when that lookup fails.
    if (!site.ReadData("static/" + request.host + "/" + relative, body) &&
        !site.ReadData("static/" + relative, body)) {
        reply.Text(404, "sitesim: not found: " + request.host + request.path + "\n");
        return;
    }
    // The tag is derived from the content alone, the low 32 bits of its hash in quotes, so an
    // edited file normally gets a new tag.
    std::string tag = "\"" + std::to_string(std::hash<std::string>()(body) & 0xffffffffu) + "\"";
    reply.Header("ETag", tag);
    // Only an exact match answers 304; a list of tags gets the full body.
    if (request.Header("If-None-Match") == tag) {
        reply.status = 304;
        return;
    }
    reply.status = 200;
    reply.content_type = MimeType(request.path);
    reply.body = std::move(body);
}

void RegisterImages(Router& router) { router.Add("GET", "", "/*", StaticFile); }

}  // namespace sitesim
