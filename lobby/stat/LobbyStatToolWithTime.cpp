#include "lobby/stat/LobbyStatToolWithTime.h"

#include <charconv>

#include "base/util/Url.h"
#include "kit/core/TimeCallback.h"
#include "lobby/stat/StatEvents.h"

namespace lobby {

LobbyStatToolWithTime statTool;

namespace {

// A whole decimal number, or 0.
int64_t WholeNumber(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string NameOf(const std::string& counter) { return counter.substr(0, counter.find('-')); }

// The value entry of a counter: its value, after the suffix and a '-' for a suffixed name.
std::string EntryOf(const std::string& counter, const std::string& value) {
    size_t dash = counter.find('-');
    return dash == std::string::npos ? value : counter.substr(dash + 1) + "-" + value;
}

}  // namespace

LobbyStatToolWithTime::~LobbyStatToolWithTime() { kit::KillTimeCallback(this); }

void LobbyStatToolWithTime::AddEvent(const std::string& name, unsigned int count) {
    if (name.empty()) return;
    auto it = counters.find(name);
    if (it == counters.end()) {
        counters.emplace(name, std::to_string(count));
        return;
    }
    it->second = std::to_string(WholeNumber(it->second) + int64_t(count));
}

void LobbyStatToolWithTime::SetEventText(const std::string& name, const std::string& text) {
    if (!name.empty() && !text.empty()) counters[name] = text;
}

void LobbyStatToolWithTime::SetEventValue(const std::string& name, int value) {
    if (name.empty()) return;
    auto it = counters.find(name);
    if (it == counters.end())
        counters.emplace(name, std::to_string(value));
    else if (WholeNumber(it->second) != value)
        it->second = std::to_string(value);
}

void LobbyStatToolWithTime::SetParam(const std::string& key, const std::string& text) {
    if (!key.empty() && !text.empty()) params[key] = text;
}

void LobbyStatToolWithTime::SetParamInt(const std::string& key, int value) {
    if (key.empty()) return;
    auto it = params.find(key);
    if (it == params.end() || WholeNumber(it->second) != value) params[key] = std::to_string(value);
}

std::string LobbyStatToolWithTime::GetParam(const std::string& key) { return params[key]; }

std::string LobbyStatToolWithTime::EventCode(const std::string& name) { return StatEventCode(name); }

std::string LobbyStatToolWithTime::BuildQuery(bool withUserName) {
    std::string codes, values;
    bool first = true;
    for (const auto& [counter, value] : counters) {
        if (!first) {
            codes += ',';
            values += ',';
        }
        first = false;
        codes += EventCode(NameOf(counter));
        values += qvbase::PercentEncode(EntryOf(counter, value));
    }
    std::string query = "stat?event=" + codes + "&val=" + values + "&ver=" + qvbase::PercentEncode(GetParam("ver")) +
                        "&subver=" + qvbase::PercentEncode(GetParam("subver")) +
                        "&uid=" + qvbase::PercentEncode(GetParam("uid"));
    if (withUserName) query += "&username=" + qvbase::PercentEncode(GetParam("username"));
    return query;
}

void LobbyStatToolWithTime::Send(bool withUserName) {
    SendUrl(BuildQuery(withUserName));
    counters.clear();
}

void LobbyStatToolWithTime::SendAlert(const std::string& name, int value) {
    SendUrl("alert?event=" + EventCode(name) + "&val=" + std::to_string(value) +
            "&ver=" + qvbase::PercentEncode(GetParam("ver")) + "&subver=" + qvbase::PercentEncode(GetParam("subver")) +
            "&uid=" + qvbase::PercentEncode(GetParam("uid")));
}

void LobbyStatToolWithTime::SendUrl(const std::string& query) {
    if (!baseUrl.empty()) sender.Send(baseUrl + query);
}

uint32_t LobbyStatToolWithTime::ElapsedSeconds() const {
    return onlineStartTick ? uint32_t(kit::GetTickCount() - *onlineStartTick) / 1000 : 0;
}

void LobbyStatToolWithTime::StartOnlineTime() {
    onlineStartTick = kit::GetTickCount();
    SetEventValue("onlinetime", 0);
    kit::KillSetTimeCallback(-kOnlineReportMs, [this] { OnOnlineTimeTick(); }, this);
}

void LobbyStatToolWithTime::OnOnlineTimeTick() {
    if (!onlineStartTick) return;
    SetEventValue("onlinetime", int(ElapsedSeconds()));
    Send(false);
}

void LobbyStatToolWithTime::StopOnlineTime() {
    if (onlineStartTick) SetEventValue("onlinetime", int(ElapsedSeconds()));
    onlineStartTick.reset();
    kit::KillTimeCallback(this);
}

std::string MakeVisitUrl(const std::string& visitRoot, const std::string& subver) {
    return visitRoot + "qv.do?ss=17044&rt=1&g=" + (subver.empty() ? std::string("1") : subver);
}

}  // namespace lobby
