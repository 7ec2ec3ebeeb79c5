// The simulated site: its endpoints, demo data, request record, hit counters and faults.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sitesim/common/RecordedRequest.h"
#include "sitesim/server/Exchange.h"
#include "sitesim/server/Faults.h"
#include "sitesim/server/Router.h"

namespace sitesim {

inline constexpr char kSiteDomain[] = "site.test";
inline constexpr char kControlHost[] = "control.site.test";
inline constexpr char kControlPrefix[] = "/__control/";

class Site {
public:
    explicit Site(std::filesystem::path data_dir);

    Router& Routes() { return router; }
    FaultTable& Faults() { return faults; }

    // Demo data. `relative` must stay inside the data folder; false when it does not or cannot be read.
    const std::filesystem::path& DataDir() const { return data_dir; }
    bool ReadData(const std::string& relative, std::string& out) const;

    // Runs the endpoint and the faults for a request of a site host.
    void Serve(Request& request, Reply& reply);
    // A host the site does not serve: refused, unless a fault names that host; then the fault
    // answers from an empty 200.
    void ServeForeign(const Request& request, Reply& reply);

    // The record of every request received, control requests aside.
    void Record(const RecordedRequest& request);
    std::vector<RecordedRequest> Recorded() const;
    // Requests with this path received so far (since the last Clear).
    int64_t Hits(const std::string& path) const;
    // Waits until Hits(path) >= count; returns the count then, or on time-out.
    int64_t WaitForHits(const std::string& path, int64_t count, std::chrono::milliseconds limit);
    void ClearRecord();

    // Waits out a delay; false when cut short by Stop or by a Release after the `since`-th one.
    bool Pause(std::chrono::milliseconds length, uint64_t since);
    bool Pause(std::chrono::milliseconds length) { return Pause(length, Releases()); }
    uint64_t Releases() const;
    // Replies held back by a delay or a hang right now; the server counts them in and out.
    void Hold(int change);
    // Waits until no reply is held back; returns how many still are.
    int64_t WaitUntilNoneHeld(std::chrono::milliseconds limit);
    // Lets every delayed or hanging request go on at once.
    void Release();
    void Stop();
    bool Stopping() const;

private:
    std::filesystem::path data_dir;
    Router router;
    FaultTable faults;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<RecordedRequest> record;
    std::map<std::string, int64_t> hits;
    int64_t next_seq = 1;
    uint64_t releases = 0;
    int64_t held = 0;
    bool stopping = false;
};

// A path inside `root` for a relative name, or empty when the name is absolute or climbs out.
std::filesystem::path ResolveInside(const std::filesystem::path& root, const std::string& relative);

}  // namespace sitesim
