#include "sitesim/server/Site.h"

#include <fstream>
#include <sstream>

namespace sitesim {
namespace {

// A long demo run keeps only the newest requests.
constexpr size_t kMaxRecorded = 20000;

}  // namespace

std::filesystem::path ResolveInside(const std::filesystem::path& root, const std::string& relative) {
    std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || relative.find('\0') != std::string::npos) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    return root / rel.relative_path();
}

Site::Site(std::filesystem::path data_dir) : data_dir(std::move(data_dir)) {}

bool Site::ReadData(const std::string& relative, std::string& out) const {
    std::filesystem::path file = ResolveInside(data_dir, relative);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

void Site::Serve(Request& request, Reply& reply) {
    const Route* route = nullptr;
    switch (router.Find(request.method, request.host, request.path, route)) {
    case Router::Match::Found:
        route->handler(request, reply, *this);
        break;
    case Router::Match::WrongMethod:
        reply.Text(405, "sitesim: method not allowed\n");
        break;
    case Router::Match::NoPath:
        reply.Text(404, "sitesim: not found: " + request.host + request.path + "\n");
        break;
    }
    if (auto fault = faults.Take(request.host, request.path)) fault->Apply(request, reply);
}

void Site::ServeForeign(const Request& request, Reply& reply) {
    auto fault = faults.Take(request.host, request.path, true);
    if (!fault) {
        reply.Text(403, "sitesim: host not served: " + request.host + "\n");
        return;
    }
    reply.Text(200, "");  // no endpoint: the fault makes the whole answer
    fault->Apply(request, reply);
}

void Site::Record(const RecordedRequest& request) {
    {
        std::lock_guard lock(mutex);
        if (record.size() >= kMaxRecorded) record.erase(record.begin(), record.begin() + kMaxRecorded / 10);
        RecordedRequest& r = record.emplace_back(request);
        r.seq = next_seq++;
        ++hits[r.path];
    }
    changed.notify_all();
}

std::vector<RecordedRequest> Site::Recorded() const {
    std::lock_guard lock(mutex);
    return record;
}

int64_t Site::Hits(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = hits.find(path);
    return it == hits.end() ? 0 : it->second;
}

int64_t Site::WaitForHits(const std::string& path, int64_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, limit, [&] { return stopping || hits[path] >= count; });
    return hits[path];
}

void Site::ClearRecord() {
    std::lock_guard lock(mutex);
    record.clear();
    hits.clear();
}

bool Site::Pause(std::chrono::milliseconds length, uint64_t since) {
    std::unique_lock lock(mutex);
    return !changed.wait_for(lock, length, [&] { return stopping || releases != since; });
}

void Site::Hold(int change) {
    {
        std::lock_guard lock(mutex);
        held += change;
    }
    changed.notify_all();
}

int64_t Site::WaitUntilNoneHeld(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, limit, [&] { return held == 0; });
    return held;
}

uint64_t Site::Releases() const {
    std::lock_guard lock(mutex);
    return releases;
}

void Site::Release() {
    {
        std::lock_guard lock(mutex);
        ++releases;
    }
    changed.notify_all();
}

void Site::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
}

bool Site::Stopping() const {
    std::lock_guard lock(mutex);
    return stopping;
}

}  // namespace sitesim
