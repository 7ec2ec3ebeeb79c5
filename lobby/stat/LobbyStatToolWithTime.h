#pragma once
// Usage statistics: one counter per event name, all sent in one report at a few moments (login,
// login error, every ten minutes online, logout) and cleared then; alerts go out on their own.
// The service's replies are never read and nothing is retried. GUI thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "lobby/stat/StatSender.h"

namespace lobby {

class LobbyStatToolWithTime {
public:
    static constexpr int kOnlineReportMs = 600000;

    // Event name, with an optional suffix after its first '-', to its value text; byte order.
    std::map<std::string, std::string> counters;
    // "ver", "subver", "uid", "username".
    std::map<std::string, std::string> params;
    // The statistics service's root address, ending in "/"; nothing is sent while it is empty.
    std::string baseUrl;
    // The tick count when the online-time measurement started; none while none runs.
    std::optional<uint32_t> onlineStartTick;

    LobbyStatToolWithTime() = default;
    ~LobbyStatToolWithTime();
    LobbyStatToolWithTime(const LobbyStatToolWithTime&) = delete;
    LobbyStatToolWithTime& operator=(const LobbyStatToolWithTime&) = delete;

    // Adds count to the counter (a value that is no whole number counts as 0).
    void AddEvent(const std::string& name, unsigned int count);
    // Both must be non-empty.
    void SetEventText(const std::string& name, const std::string& text);
    // Writes the decimal value when the counter is missing or holds another number.
    void SetEventValue(const std::string& name, int value);
    void SetParam(const std::string& key, const std::string& text);
    void SetParamInt(const std::string& key, int value);
    // Empty (and created empty) when the parameter was never set.
    std::string GetParam(const std::string& key);

    // The six-digit code of a whole event name; "0" when unknown or empty.
    static std::string EventCode(const std::string& name);
    // "stat?event=<codes>&val=<values>&ver=..&subver=..&uid=..[&username=..]", every value
    // percent-encoded.
    std::string BuildQuery(bool withUserName);
    // Sends the report and clears the counters, whether or not it arrives.
    void Send(bool withUserName);
    // One event at once; the counters stay.
    void SendAlert(const std::string& name, int value);

    // Measures the time online from now and reports it every ten minutes.
    void StartOnlineTime();
    // Stores the time online in "onlinetime" and ends the measurement; sends nothing.
    void StopOnlineTime();
    void OnOnlineTimeTick();

    StatSender& Sender() { return sender; }

private:
    void SendUrl(const std::string& query);
    uint32_t ElapsedSeconds() const;

    StatSender sender;
};

// The process's one reporter.
extern LobbyStatToolWithTime statTool;

// The visit address of a client start (kept, never requested).
std::string MakeVisitUrl(const std::string& visitRoot, const std::string& subver);

}  // namespace lobby
