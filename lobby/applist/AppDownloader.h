#pragma once
// One download of the catalogue: the user's own games (kind 0, the menu list) or the game
// groups (kind 1, the signed game list). Up to three immediate retries after a failed
// attempt; the parsed answer stays in `model`. GUI thread only.

#include "base/threading/AsyncHttp.h"
#include "kit/core/Null.h"
#include "lobby/applist/CatalogueService.h"
#include "lobby/apps/GameListModel.h"
#include "sigslot/sigslot.h"

namespace lobby {

class AppDownloader {
public:
    static constexpr int kMenuList = 0;
    static constexpr int kGameList = 1;
    static constexpr int kMaxRetries = 3;
    // A finished downloader downloads again on Start only after this long (100 hours).
    static constexpr kit::dword kStaleAfterMs = 360000000;

    // An answer was taken into `model`.
    sigslot::signal0<sigslot::single_threaded> SignalDone;
    // The last attempt failed, or the service's answer could not be used (not the expected
    // XML, or a game list without a single game or group): `model` and group.xml stay as
    // they were.
    sigslot::signal0<sigslot::single_threaded> SignalFailed;
    int state = 0;  // 0 never started, 1 request in flight, 2 finished
    bool failed = false;  // the last download finished with SignalFailed
    int retries = 0;
    kit::dword doneTick = 0;
    qvbase::AsyncHttp job;
    const int kind;
    kit::dword startTick = 0;
    GameListModel model;
    const CatalogueService service;

    AppDownloader(int kind, CatalogueService service);
    ~AppDownloader();
    AppDownloader(const AppDownloader&) = delete;
    AppDownloader& operator=(const AppDownloader&) = delete;

    // Never started: downloads. Running: nothing. Finished: downloads again only when the
    // last attempt ended kStaleAfterMs or more ago.
    void Start();
    // Downloads now, with a fresh count of retries.
    void Restart();
    // One attempt; a running one is abandoned.
    void Request();

private:
    void OnRequestDone();
    bool TakeAnswer(const std::string& body);
};

}  // namespace lobby
