// Account pictures, multi-account rows, the icon cache and friend requests of the store.
#include <optional>

#include "kit/image/ImageString.h"
#include "lobby/apps/IconRecord.h"
#include "lobby/store/DataManager.h"
#include "lobby/store/StampedRow.h"
#include "lobby/store/StoreAccess.h"

namespace lobby {
namespace {

constexpr std::int64_t kFriendRequestWindow = 86400;
// The count at which sending stops: 99 still allows a request, 100 does not.
constexpr int kDailyFriendRequests = 100;

// Keyed by uid, with the request time in idx, the second column, which WasFriendRequestedRecently
// reads.
const StampedTable kFriendRequests = {"SELECT * FROM friendlist WHERE uid=?", "UPDATE friendlist SET idx=? WHERE uid=?",
                                      "REPLACE INTO friendlist(uid,idx) values(?,?)"};

// The old picture is replaced in the same transaction that removes it, so a failed write keeps it.
void WriteAccountInfo(sql::sqlite3_connection& con, const std::string& jid, std::string_view photo,
                      const std::string& nickname) {
    // Opens no transaction itself: the caller's one has to span the delete and the insert.
    sql::sqlite3_command del(con, "DELETE FROM accountsinfo WHERE jid=?");
    del.bind(1, jid);
    del.executenonquery();
    sql::sqlite3_command replace(con, "REPLACE INTO accountsinfo(jid,photo,nickname) values (?,?,?)");
    replace.bind(1, jid);
    replace.bindblob(2, photo);
    replace.bind(3, nickname);
    replace.executenonquery();
}

// The row keeps its place and selection; nothing is written for an account without a row.
void WriteMultiAccount(sql::sqlite3_connection& con, const MultiAccountEntry& entry) {
    // Read before the delete, which would lose them; entry.selected is not used.
    int selected = 0, idx = 0;
    {
        // The inner scope ends the reader and its statement before the row they read is deleted.
        sql::sqlite3_command select(con, "SELECT selected, idx FROM multiaccountfullinfo WHERE jid=?");
        select.bind(1, entry.jid);
        sql::sqlite3_reader reader = select.executereader();
        // The callers still report success in this case.
        if (!reader.read()) return;
        selected = reader.getint(0) != 0 ? 1 : 0;
        idx = reader.getint(1);
    }
    sql::sqlite3_command del(con, "DELETE FROM multiaccountfullinfo WHERE jid=?");
    del.bind(1, entry.jid);
    del.executenonquery();
    sql::sqlite3_command replace(
        con, "REPLACE INTO multiaccountfullinfo(jid,nickname,selected,idx,pwd) values (?,?,?,?,?)");
    replace.bind(1, entry.jid);
    replace.bind(2, entry.nickname);
    replace.bind(3, selected);
    replace.bind(4, idx);
    replace.bind(5, entry.pwd);
    replace.executenonquery();
}

}  // namespace

bool DataManager::SaveAccountInfo(const std::string& jid, const kit::Image& image, const std::string& nickname) {
    // Refused before the store is opened, so an empty image cannot erase a stored picture.
    if (image.IsEmpty()) return false;
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        WriteAccountInfo(con, jid, kit::StoreImageAsString(image), nickname);
        return true;
    });
}

void DataManager::SaveAccountAndRow(const MultiAccountEntry& entry, const kit::Image& image,
                                    qvbase::OrderedWriter::Done stored, void* owner) {
    // The image is turned into bytes before the job is queued, so the job holds no kit::Image. An
    // empty string marks that there is no picture.
    std::string photo = image.IsEmpty() ? std::string() : std::string(kit::StoreImageAsString(image));
    qvbase::OrderedWriter::Stores().Queue(
        [path = Path(), key = key, entry, photo = std::move(photo)] {
            return InTransaction(path, key, false, [&](sql::sqlite3_connection& con) {
                // Without a picture the accountsinfo row stays, its old nickname included. With
                // one, both tables change together or not at all.
                if (!photo.empty()) WriteAccountInfo(con, entry.jid, photo, entry.nickname);
                WriteMultiAccount(con, entry);
                return true;
            });
        },
        std::move(stored), owner);
}

bool DataManager::GetAccountInfo(const std::string& jid, kit::Image& image) {
    return WithStore(Path(), key, false, [&](sql::sqlite3_connection& con) {
        sql::sqlite3_command select(con, "SELECT * FROM accountsinfo WHERE jid=?");
        select.bind(1, jid);
        sql::sqlite3_reader reader = select.executereader();
        if (!reader.read()) return false;
        // SELECT * ties the index to the column order: photo is the second column. Without a row,
        // image keeps what the caller had in it.
        image = kit::LoadImageFromString(reader.getblob(1));
        return true;
    });
}

std::string DataManager::GetNickname(const std::string& jid) {
    return WithStore(Path(), key, std::string(), [&](sql::sqlite3_connection& con) {
        sql::sqlite3_command select(con, "SELECT nickname FROM accountsinfo WHERE jid=?");
        select.bind(1, jid);
        sql::sqlite3_reader reader = select.executereader();
        // An empty result can mean no row, an empty nickname, or a store that could not be read.
        return reader.read() ? reader.getstring(0) : std::string();
    });
}

int DataManager::LoadMultiAccounts(std::vector<MultiAccountEntry>& list) {
    return WithStore(Path(), key, 0, [&](sql::sqlite3_connection& con) {
        // idx is the list position that SaveMultiAccounts wrote, so accounts come back in the
        // order they were saved in.
        sql::sqlite3_command select(con, "SELECT * FROM multiaccountfullinfo order by idx");
        sql::sqlite3_reader reader = select.executereader();
        while (reader.read()) {
            MultiAccountEntry entry;
            entry.jid = reader.getstring(0);
            entry.nickname = reader.getstring(1);
            entry.selected = reader.getint(2) != 0;
            // Column 3 is idx, used for sorting but not loaded.
            entry.pwd = reader.getstring(4);
            list.push_back(std::move(entry));
        }
        // Rows are appended, so the count includes entries the caller already had in the list.
        return int(list.size());
    });
}

bool DataManager::SaveMultiAccounts(const std::vector<MultiAccountEntry>& list) {
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        // The table is rewritten as a whole: accounts not in the list are gone, and an empty list
        // clears it, where SaveIconCache refuses one.
        con.executenonquery("DELETE from multiaccountfullinfo");
        sql::sqlite3_command insert(
            con, "INSERT INTO multiaccountfullinfo(jid,nickname,selected,idx,pwd) values(?,?,?,?,?)");
        for (std::size_t i = 0; i < list.size(); ++i) {
            insert.bind(1, list[i].jid);
            insert.bind(2, list[i].nickname);
            insert.bind(3, list[i].selected ? 1 : 0);
            insert.bind(4, int(i));
            insert.bind(5, list[i].pwd);
            insert.executenonquery();
        }
        return true;
    });
}

bool DataManager::UpdateMultiAccount(const MultiAccountEntry& entry) {
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        WriteMultiAccount(con, entry);
        return true;
    });
}

bool DataManager::LoadIconCache(std::vector<IconCacheEntry>& list) {
    // Cleared before the store is opened, so a failed load does not leave old entries behind.
    list.clear();
    return WithStore(Path(), key, false, [&](sql::sqlite3_connection& con) {
        sql::sqlite3_command select(con, "SELECT * FROM accountsinfo ");
        sql::sqlite3_reader reader = select.executereader();
        while (reader.read()) list.push_back(IconCacheEntry{reader.getstring(0), LoadIconImage(reader.getblob(1))});
        return true;
    });
}

// One transaction: a failed write keeps the icons stored before.
bool DataManager::SaveIconCache(const std::vector<IconCacheEntry>& list) {
    if (list.empty()) return false;
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        // Icons use the same table as account pictures, with the icon's address in the jid column,
        // and this empties all of it. Icons therefore belong in a store that holds no account
        // pictures.
        con.executenonquery("DELETE FROM accountsinfo ");
        sql::sqlite3_command replace(con, "REPLACE INTO accountsinfo(jid,photo,nickname) values (?,?,?)");
        for (const IconCacheEntry& entry : list) {
            replace.bind(1, entry.url);
            replace.bindblob(2, StoreIconImage(entry.image));
            replace.bind(3, "urlicon");
            replace.executenonquery();
        }
        return true;
    });
}

bool DataManager::MarkFriendRequested(const std::string& uid) {
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        // A repeated request to the same uid counts from the latest time.
        StampRow(con, kFriendRequests, uid, now().Get());
        return true;
    });
}

bool DataManager::WasFriendRequestedRecently(const std::string& uid) {
    std::int64_t time = now().Get();
    // Empty when the uid has no row or the store could not be used; both end in false.
    std::optional<std::int64_t> last =
        InTransaction(Path(), key, std::optional<std::int64_t>(), [&](sql::sqlite3_connection& con) {
            sql::sqlite3_command select(con, "SELECT * FROM friendlist WHERE uid=?");
            select.bind(1, uid);
            sql::sqlite3_reader reader = select.executereader();
            return reader.read() ? std::optional<std::int64_t>(reader.getint64(1)) : std::nullopt;
        });
    // A count outside the calendar is no known request time.
    if (!last || kit::IsNull(kit::Time::FromSeconds(*last))) return false;
    // Strictly less: at 86399 seconds the answer is true, at 86400 false. A stored time ahead of
    // the clock gives a negative difference and counts as recent.
    return time - *last < kFriendRequestWindow;
}

namespace {

// The day counter's row: count and day, or none.
struct DayCount {
    // Tells a missing row from a stored count of 0, and so picks between UPDATE and REPLACE.
    bool exists = false;
    int count = 0;
    int day = 0;
};

DayCount ReadDayCount(sql::sqlite3_connection& con) {
    sql::sqlite3_command select(con, "SELECT * FROM addfriendstatistic");
    sql::sqlite3_reader reader = select.executereader();
    DayCount row;
    // One row is read: the table is treated as holding a single one, and the updates on it have no
    // WHERE.
    if (reader.read()) row = DayCount{true, reader.getint(0), reader.getint(1)};
    return row;
}

// Starts today's count at zero when the stored day is another one or there is no row; false when
// the stored row is today's (nothing written).
bool ResetDayCount(sql::sqlite3_connection& con, const DayCount& row, int today) {
    if (row.exists && row.day == today) return false;
    sql::sqlite3_command write(con, row.exists ? "UPDATE addfriendstatistic SET count =0,idx =?"
                                               : "REPLACE INTO addfriendstatistic(count,idx) values(0,?)");
    write.bind(1, today);
    write.executenonquery();
    return true;
}

// Today's friend-request count; a stored count of another day is first reset to zero. Nothing
// when the store cannot be read or written.
std::optional<int> TodayFriendRequests(const std::string& path, const std::string& key, int today) {
    // Asking for the count can write. The read and the reset share one transaction.
    return InTransaction(path, key, std::optional<int>(), [&](sql::sqlite3_connection& con) {
        DayCount row = ReadDayCount(con);
        // With 100 stored for yesterday the reset writes 0 and returns true, giving 0; with 40
        // stored for today nothing is written and 40 comes back.
        return std::optional<int>(ResetDayCount(con, row, today) ? 0 : row.count);
    });
}

}  // namespace

bool DataManager::AddFriendRequestCount(int n) {
    return InTransaction(Path(), key, false, [&](sql::sqlite3_connection& con) {
        int today = now().GetDate().Get();
        DayCount row = ReadDayCount(con);
        sql::sqlite3_command write(con, row.exists ? "UPDATE addfriendstatistic SET count =?,idx =?"
                                                   : "REPLACE INTO addfriendstatistic(count,idx) values(?,?)");
        // Another day's count is dropped, not added to: 99 today plus 1 gives 100, while 100 from
        // yesterday plus 5 gives 5. The daily limit is not checked here.
        write.bind(1, row.exists && row.day == today ? row.count + n : n);
        write.bind(2, today);
        write.executenonquery();
        return true;
    });
}

bool DataManager::CanSendFriendRequests() {
    std::optional<int> count = TodayFriendRequests(Path(), key, now().GetDate().Get());
    // No count, because the store failed, means no sending.
    return count && *count < kDailyFriendRequests;
}

int DataManager::GetTodayFriendRequestCount() {
    // Here a failed store reads as 0, so a 0 does not show that sending is allowed;
    // CanSendFriendRequests answers that.
    return TodayFriendRequests(Path(), key, now().GetDate().Get()).value_or(0);
}

}  // namespace lobby
