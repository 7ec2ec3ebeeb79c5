#include "lobby/applist/AppDownloader.h"

#include <utility>

#include "kit/core/TimeCallback.h"
#include "lobby/apps/GameListXml.h"
#include "lobby/store/GroupXml.h"

namespace lobby {

AppDownloader::AppDownloader(int kind, CatalogueService s) : kind(kind), service(std::move(s)) {
    job.WhenDone = [this] { OnRequestDone(); };
}

AppDownloader::~AppDownloader() { kit::KillTimeCallback(this); }

void AppDownloader::Start() {
    if (state == 0) {
        retries = 0;
        Request();
    } else if (state == 2 && kit::dword(kit::GetTickCount() - doneTick) >= kStaleAfterMs) {
        Request();
    }
}

void AppDownloader::Restart() {
    state = 0;
    retries = 0;
    Request();
}

void AppDownloader::Request() {
    state = 1;
    startTick = kit::GetTickCount();
    job.Cancel();
    qvbase::HttpReqEx* request = job.Request();
    request->SetLimits(kind == kGameList ? qvbase::kGameListLimits : qvbase::kMenuListLimits);
    if (kind == kGameList) {
        request->SetUrl(service.gameListUrl.c_str());
        request->SetVerb("POST");
        request->SetHeader("Content-Type", "application/x-www-form-urlencoded");
        request->SetPostData(service.signedForm ? service.signedForm() : std::string());
    } else {
        request->SetUrl(service.menuListUrl.c_str());
    }
    job.Start(true);
}

void AppDownloader::OnRequestDone() {
    state = 2;
    doneTick = kit::GetTickCount();
    qvbase::HttpReqEx* request = job.Request();
    if (request->GetStatusCode() == 200) {
        retries = 0;
        std::string body = std::move(request->GetResponseBody());
        failed = !TakeAnswer(body);
        if (failed)
            SignalFailed();
        else
            SignalDone();
    } else if (retries < kMaxRetries) {
        ++retries;
        kit::SetTimeCallback(1, [this] { Request(); }, this);
    } else {
        failed = true;
        SignalFailed();
    }
}

// A game list replaces the stored copy (group.xml) only once it has parsed and holds a game
// or a group, so that an error page or an empty answer never destroys the last good one.
bool AppDownloader::TakeAnswer(const std::string& body) {
    if (kind != kGameList) return ParseAppMenuXml(body, model.menuItems);
    if (service.addEvent) {
        service.addEvent("download_game_list_time", int(kit::GetTickCount() - startTick));
        service.addEvent("download_game_list", 1);
    }
    GameListModel parsed = model;
    if (!ParseGameListXml(body, parsed) || (parsed.root.items.empty() && parsed.root.subgroups.empty()))
        return false;
    model = std::move(parsed);
    QueueSaveGroupXml(body);
    return true;
}

}  // namespace lobby
