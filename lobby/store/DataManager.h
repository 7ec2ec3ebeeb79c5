#pragma once
// The per-user local store: one encrypted database file per store name in the configuration
// folder, and the in-memory model the windows read (games, group tree, reminders, marks, user
// data, main-window rectangle) with signals for its changes.
//
// Every operation that touches the file opens, keys, works and closes on its own; database
// errors are caught inside and become the operation's failure value, with any open transaction
// rolled back. GUI thread only. The session's writes (user data, reminders, the saved account's
// picture and row, a new store's tables) run in order on the store writer
// (qvbase::OrderedWriter::Stores()); every other operation on the file waits for it first.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/core/Geom.h"
#include "kit/core/String.h"
#include "kit/core/Time.h"
#include "kit/image/Image.h"
#include "lobby/apps/AppGroup.h"
#include "lobby/apps/AppItem.h"
#include "lobby/apps/AppTimer.h"
#include "lobby/apps/IconCacheEntry.h"
#include "base/threading/OrderedWriter.h"
#include "sigslot/sigslot.h"

namespace lobby {

// One row of multiaccountfullinfo; its position in a list is the row's idx.
struct MultiAccountEntry {
    std::string jid;
    std::string nickname;
    std::string pwd;
    bool selected = false;
};

class DataManager {
public:
    sigslot::signal1<const AppTimer&, sigslot::single_threaded> SignalTimerAdded;
    sigslot::signal1<const AppTimer&, sigslot::single_threaded> SignalTimerRemoved;
    sigslot::signal1<const std::vector<AppItem>&, sigslot::single_threaded> SignalAppsChanged;
    sigslot::signal1<const std::vector<AppTimer>&, sigslot::single_threaded> SignalTimersExpired;
    // Head-image URL, user name.
    sigslot::signal2<const kit::String&, const kit::String&, sigslot::single_threaded> SignalUserData;
    sigslot::signal1<const AppGroup&, sigslot::single_threaded> SignalGroupChanged;

    kit::Rect dialogRect{0, 0, 1025, 720};
    std::string key;   // codec key: name + database password
    std::string name;  // store name
    std::string userName;
    std::string userImageUrl;
    std::vector<AppItem> apps;
    std::map<int, std::vector<AppTimer>> timers;
    std::vector<AppTimer> timerMarks;
    AppGroup groupTree;

    explicit DataManager(const std::string& name);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // "<run.config-dir>/<name>lobby.db"; empty (no file can be opened) without a configuration
    // folder or for a name other than letters, digits and "_".
    static std::string GetDbPath(const std::string& name);

    // Converts a legacy file, creates the tables, reads reminders, user data and rectangle,
    // reports past-due reminders, fills the default games and reads the group tree. Always true.
    bool Load();
    // The ten tables, in one transaction; true, or raises sql::database_error when the file
    // cannot be opened.
    bool CreateTables();
    // Whether the store's file is there (a store never written has no rows to read).
    bool Exists() const;

    // Games.
    void SetApps(const std::vector<AppItem>& list);
    void SetGroupTree(const AppGroup& group);
    AppItem* FindApp(int appId);
    AppItem* FindAppByUrl(const std::string& url, const std::string& site);
    AppItem* FindGroupAppByUrl(const std::string& url, const std::string& site);
    static AppItem* FindAppByUrlInGroup(AppGroup& group, const std::string& normalUrl, const std::string& site);
    std::string GetAppName(int appId);

    // Reminders.
    std::vector<AppTimer>* FindAppTimers(int appId);
    void AddAppTimer(const AppTimer& timer);
    void RemoveAppTimer(const AppTimer& timer);
    // Writes every pending reminder in one transaction; false (the table as it was) when the
    // write failed. Waits for the store writer.
    bool SaveAppTimers();
    // The same on the store writer: the reminders as they are now; stored gets the result on
    // the GUI thread (posted under owner).
    void SaveAppTimers(qvbase::OrderedWriter::Done stored, void* owner);
    void SetReminderMark(int appId, bool on);
    // A copy of the expired-reminder marks.
    std::vector<AppTimer> GetExpiredTimers() const { return timerMarks; }

    // User data, dialog size, remind texts.
    // Takes and signals the new values at once and writes them on the store writer; stored,
    // when given, gets the write's result on the GUI thread (posted under owner).
    void SetUserData(const std::string& userName, const std::string& imageUrl,
                     qvbase::OrderedWriter::Done stored = {}, void* owner = nullptr);
    void SaveDialogSize(const kit::Rect& rect);
    bool AddRemindText(const std::string& text);
    bool DeleteRemindText(const std::string& text);
    int LoadRemindTexts(std::vector<std::string>& texts);

    // Accounts and multi-account ("null_id" store).
    bool SaveAccountInfo(const std::string& jid, const kit::Image& image, const std::string& nickname);
    bool GetAccountInfo(const std::string& jid, kit::Image& image);
    std::string GetNickname(const std::string& jid);
    int LoadMultiAccounts(std::vector<MultiAccountEntry>& list);
    bool SaveMultiAccounts(const std::vector<MultiAccountEntry>& list);
    bool UpdateMultiAccount(const MultiAccountEntry& entry);
    // SaveAccountInfo (skipped for an empty image) and UpdateMultiAccount in one transaction on
    // the store writer; stored gets whether both were written, on the GUI thread (under owner).
    void SaveAccountAndRow(const MultiAccountEntry& entry, const kit::Image& image,
                           qvbase::OrderedWriter::Done stored, void* owner);

    // Icon cache ("icon_" store).
    bool LoadIconCache(std::vector<IconCacheEntry>& list);
    bool SaveIconCache(const std::vector<IconCacheEntry>& list);

    // Friend requests (user's store).
    bool MarkFriendRequested(const std::string& uid);
    bool WasFriendRequestedRecently(const std::string& uid);
    bool AddFriendRequestCount(int n);
    bool CanSendFriendRequests();
    int GetTodayFriendRequestCount();

    // The local wall clock the store reads (the system's by default).
    void SetClock(std::function<kit::Time()> clock) { now = std::move(clock); }

private:
    std::string Path() const { return GetDbPath(name); }
    void ReadStoredRows();
    void FillDefaultApps();
    void LoadGroupTree();

    std::function<kit::Time()> now;
};

}  // namespace lobby
