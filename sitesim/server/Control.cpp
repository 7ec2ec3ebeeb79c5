#include "sitesim/server/Control.h"

#include <algorithm>
#include <charconv>

#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

std::string Command(const Request& request) {
    const std::string prefix = kControlPrefix;
    if (request.path.compare(0, prefix.size(), prefix) == 0) return request.path.substr(prefix.size());
    return request.path.substr(request.path.empty() ? 0 : 1);
}

int64_t NumberParam(const Request& request, const char* name, int64_t fallback) {
    std::string text = request.Param(name);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void ShowRecord(const Request& request, Reply& reply, Site& site) {
    std::vector<RecordedRequest> record = site.Recorded();
    std::string path = request.Param("path");
    if (!path.empty())
        std::erase_if(record, [&](const RecordedRequest& r) { return r.path != path; });
    reply.Text(200, FormatRecord(record));
}

void WaitForHits(const Request& request, Reply& reply, Site& site) {
    int64_t count = NumberParam(request, "count", 1);
    int64_t limit = std::clamp<int64_t>(NumberParam(request, "timeout_ms", 10000), 0, 600000);
    int64_t hits = site.WaitForHits(request.Param("path"), count, std::chrono::milliseconds(limit));
    reply.Text(200, std::to_string(hits));
}

void SetFault(const Request& request, Reply& reply, Site& site) {
    Fault fault;
    std::string error = fault.Parse(request.Params());
    if (!error.empty()) {
        reply.Text(400, error + "\n");
        return;
    }
    site.Faults().Set(std::move(fault));
    reply.Text(200, "ok");
}

void ClearFaults(const Request& request, Reply& reply, Site& site) {
    std::string path = request.Param("path");
    if (path.empty())
        site.Faults().Clear();
    else
        site.Faults().Clear(Lower(request.Param("host")), path);
    reply.Text(200, "ok");
}

}  // namespace

bool IsControlRequest(const Request& request) {
    return request.host == kControlHost || request.path.compare(0, sizeof kControlPrefix - 1, kControlPrefix) == 0;
}

void HandleControl(const Request& request, Reply& reply, Site& site) {
    reply.Header("Cache-Control", "no-store");
    std::string command = Command(request);
    if (command == "record") {
        ShowRecord(request, reply, site);
    } else if (command == "clear") {
        site.ClearRecord();
        reply.Text(200, "ok");
    } else if (command == "hits") {
        reply.Text(200, std::to_string(site.Hits(request.Param("path"))));
    } else if (command == "wait") {
        WaitForHits(request, reply, site);
    } else if (command == "fault") {
        SetFault(request, reply, site);
    } else if (command == "faults/clear") {
        ClearFaults(request, reply, site);
    } else if (command == "release") {
        site.Release();
        reply.Text(200, "ok");
    } else if (command == "held") {
        int64_t limit = std::clamp<int64_t>(NumberParam(request, "timeout_ms", 0), 0, 600000);
        reply.Text(200, std::to_string(site.WaitUntilNoneHeld(std::chrono::milliseconds(limit))));
    } else if (command == "reset") {
        site.ClearRecord();
        site.Faults().Clear();
        site.Release();
        reply.Text(200, "ok");
    } else if (command == "ping") {
        reply.Text(200, "sitesim");
    } else {
        reply.Text(404, "unknown control command: " + command + "\n");
    }
}

}  // namespace sitesim
