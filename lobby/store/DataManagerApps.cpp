// Games, reminders, user data, dialog size and remind texts of the store.
#include <set>
#include <tuple>

#include "lobby/store/DataManager.h"
#include "lobby/store/NormalizeAppUrl.h"
#include "lobby/store/StampedRow.h"
#include "lobby/store/StoreAccess.h"

namespace lobby {
namespace {

// The lookup, the restamp and the insert that StampRow gets for a text. Mind the placeholders: the
// update takes idx first and context second, the insert the other way round.
const StampedTable kRemindTexts = {"SELECT * FROM gameremind WHERE context=?",
                                   "UPDATE gameremind SET idx=? WHERE context=?",
                                   "REPLACE INTO gameremind(context,idx) values(?,?)"};

using TimerRow = std::tuple<int, std::int64_t, std::string, int, std::string>;

// The rows of every pending reminder; rows equal in all five columns come once.
std::set<TimerRow> TimerRows(const std::map<int, std::vector<AppTimer>>& timers) {
    std::set<TimerRow> rows;
    // The map's key is not used: appid comes from the timer itself. The set also sorts the rows,
    // by appid and then by time, which is the order WriteAppTimers inserts them in.
    for (const auto& [appId, list] : timers)
        for (const AppTimer& timer : list)
            rows.emplace(timer.appid, timer.time.Get(), timer.tip, timer.type, timer.appname);
    return rows;
}

// Replaces the table's rows with these, in one transaction: on failure it keeps what it held.
bool WriteAppTimers(const std::string& path, const std::string& key, const std::set<TimerRow>& rows) {
    // Works from its arguments alone and does not read the DataManager, so a queued save can run
    // after the timers have changed.
    return InTransaction(path, key, false, [&](sql::sqlite3_connection& con) {
        // Clearing first is what drops removed reminders from the table; an empty set of rows
        // leaves it empty.
        con.executenonquery("DELETE from appsettimelist");
        sql::sqlite3_command insert(
            con, "INSERT INTO appsettimelist(appid, apptimer, tip, type, appname) values(?,?,?,?,?)");
        for (const auto& [appId, time, tip, type, appName] : rows) {
            insert.bind(1, appId);
            insert.bind(2, time);
            insert.bind(3, tip);
            insert.bind(4, type);
            insert.bind(5, appName);
            insert.executenonquery();
        }
        return true;
    });
}

// On failure the table keeps its previous row.
bool WriteUserData(const std::string& path, const std::string& key, const std::string& name, const std::string& imageUrl) {
    return InTransaction(path, key, false, [&](sql::sqlite3_connection& con) {
        con.executenonquery("DELETE from userdata");
        sql::sqlite3_command insert(con, "INSERT INTO userdata(userimageurl,username) values(?,?)");
        insert.bind(1, imageUrl);
        insert.bind(2, name);
        insert.executenonquery();
        return true;
    });
}

}  // namespace

void DataManager::SetApps(const std::vector<AppItem>& list) {
    // Passing the store's own list skips the copy and just announces it again. A real assignment
    // can invalidate pointers that FindApp or FindAppByUrl returned earlier.
    if (&list != &apps) apps = list;
    SignalAppsChanged(apps);
}

void DataManager::SetGroupTree(const AppGroup& group) {
    if (&group != &groupTree) groupTree = group;
    SignalGroupChanged(groupTree);
}

// Linear search; with duplicate ids the first entry wins. The pointer goes into apps and holds
// until that list is changed.
AppItem* DataManager::FindApp(int appId) {
    for (AppItem& item : apps)
        if (item.id == appId) return &item;
    return nullptr;
}

// An address without a comparison form (not "http://") matches nothing, not every other such address.
AppItem* DataManager::FindAppByUrl(const std::string& url, const std::string& site) {
    // Both sides are normalised with the same site, so a query, a fragment or a deeper path on a
    // game's own address does not prevent a match.
    std::string wanted = NormalizeAppUrl(url, site);
    if (wanted.empty()) return nullptr;
    for (AppItem& item : apps)
        if (NormalizeAppUrl(item.url, site) == wanted) return &item;
    return nullptr;
}

AppItem* DataManager::FindAppByUrlInGroup(AppGroup& group, const std::string& normalUrl, const std::string& site) {
    // Without this check an empty form would match every item whose own address has no comparison
    // form.
    if (normalUrl.empty()) return nullptr;
    // The group's own items are tried before its subgroups, depth first. normalUrl arrives already
    // normalised, so the recursion does not normalise it again.
    for (AppItem& item : group.items)
        if (NormalizeAppUrl(item.url, site) == normalUrl) return &item;
    for (AppGroup& sub : group.subgroups)
        if (AppItem* found = FindAppByUrlInGroup(sub, normalUrl, site)) return found;
    return nullptr;
}

AppItem* DataManager::FindGroupAppByUrl(const std::string& url, const std::string& site) {
    return FindAppByUrlInGroup(groupTree, NormalizeAppUrl(url, site), site);
}

std::string DataManager::GetAppName(int appId) {
    // The game list wins over the group tree. A listed game with an empty name gives the empty
    // string, without a look at the tree.
    if (const AppItem* item = FindApp(appId)) return item->name;
    if (const AppItem* item = FindAppInGroup(appId, groupTree)) return item->name;
    return {};
}

std::vector<AppTimer>* DataManager::FindAppTimers(int appId) {
    auto it = timers.find(appId);
    // Null means that the map has no entry for the game. An entry whose last timer was removed
    // stays, so the vector may be empty.
    return it == timers.end() ? nullptr : &it->second;
}

void DataManager::AddAppTimer(const AppTimer& timer) {
    timers[timer.appid].push_back(timer);
    SignalTimerAdded(timer);
}

void DataManager::RemoveAppTimer(const AppTimer& timer) {
    std::vector<AppTimer>* list = FindAppTimers(timer.appid);
    if (!list) return;
    AppTimer removed = timer;  // the argument may be the very entry erased below
    for (auto it = list->begin(); it != list->end(); ++it) {
        // Within the game's list the time alone is compared, and the break limits the removal to
        // the first match: with times t1, t2, t1, removing t1 leaves t2, t1.
        if (it->time == removed.time) {
            list->erase(it);
            break;
        }
    }
    // Sent even when no time matched, and with the caller's values, not the erased entry's; tip
    // and type may differ from it.
    SignalTimerRemoved(removed);
}

// Every pending reminder is written, also those of games missing from the current game list
// (offline, or before the list arrived); rows equal in all five columns are written once.
bool DataManager::SaveAppTimers() {
    return qvbase::OrderedWriter::Stores().Run(
        [path = Path(), key = key, rows = TimerRows(timers)] { return WriteAppTimers(path, key, rows); });
}

void DataManager::SaveAppTimers(qvbase::OrderedWriter::Done stored, void* owner) {
    // The rows are copied here, at the call, so timers added afterwards are not part of this save.
    qvbase::OrderedWriter::Stores().Queue(
        [path = Path(), key = key, rows = TimerRows(timers)] { return WriteAppTimers(path, key, rows); },
        std::move(stored), owner);
}

void DataManager::SetReminderMark(int appId, bool on) {
    if (on) {
        AppTimer mark;
        mark.appid = appId;
        // A mark has no due time. Marks are added without a check for an earlier one, so switching
        // on twice gives two, and switching off removes both.
        mark.time = kit::Time(kit::Null);
        mark.type = 0;
        if (const AppItem* item = FindApp(appId)) mark.appname = item->name;
        timerMarks.push_back(mark);
        return;
    }
    std::erase_if(timerMarks, [appId](const AppTimer& t) { return t.appid == appId; });
}

void DataManager::SetUserData(const std::string& newName, const std::string& imageUrl,
                              qvbase::OrderedWriter::Done stored, void* owner) {
    // A missing half rejects both values: nothing changes in memory or on disk, the stored
    // callback is not used, and listeners get the current pair again.
    if (newName.empty() || imageUrl.empty()) {
        SignalUserData(kit::String(userImageUrl), kit::String(userName));
        return;
    }
    userName = newName;
    userImageUrl = imageUrl;
    SignalUserData(kit::String(imageUrl), kit::String(newName));
    // Memory and the signal carry the new values whatever the write's result.
    qvbase::OrderedWriter::Stores().Queue(
        [path = Path(), key = key, newName, imageUrl] { return WriteUserData(path, key, newName, imageUrl); },
        std::move(stored), owner);
}

void DataManager::SaveDialogSize(const kit::Rect& rect) {
    // On failure the table keeps its previous row.
    InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        con.executenonquery("DELETE from dialogsize");
        sql::sqlite3_command insert(con, "INSERT INTO dialogsize(width,height, leftpos, toppos) values(?,?,?,?)");
        // The size is stored as differences: left 300, top 40, right 100, bottom 540 gives width
        // -200 and height 500, without clamping. dialogRect in memory is left as it was.
        insert.bind(1, rect.right - rect.left);
        insert.bind(2, rect.bottom - rect.top);
        insert.bind(3, rect.left);
        insert.bind(4, rect.top);
        insert.executenonquery();
        return true;
    });
}

bool DataManager::AddRemindText(const std::string& text) {
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        // The text is the key: adding a known one again renews its stamp, which moves it to the
        // front instead of giving a second row.
        StampRow(con, kRemindTexts, text, now().Get());
        return true;
    });
}

bool DataManager::DeleteRemindText(const std::string& text) {
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        sql::sqlite3_command del(con, "DELETE FROM gameremind WHERE context=?");
        del.bind(1, text);
        del.executenonquery();
        return true;
    });
}

int DataManager::LoadRemindTexts(std::vector<std::string>& texts) {
    return WithStore(Path(), key, 0, [&](sql::sqlite3_connection& con) {
        sql::sqlite3_command select(con, "SELECT * FROM gameremind order by idx  desc");
        sql::sqlite3_reader reader = select.executereader();
        while (reader.read()) texts.push_back(reader.getstring(0));
        // Counts the whole vector, entries the caller already had in it included: one present and
        // three loaded give 4.
        return int(texts.size());
    });
}

}  // namespace lobby
