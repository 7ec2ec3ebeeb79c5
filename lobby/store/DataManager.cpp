#include "lobby/store/DataManager.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/config/StorePassword.h"
#include "kit/core/Path.h"
#include "lobby/apps/GameListModel.h"
#include "lobby/apps/GameListXml.h"
#include "lobby/store/DefaultApps.h"
#include "lobby/store/GroupXml.h"
#include "lobby/store/LegacyDb.h"
#include "lobby/store/StoreAccess.h"

namespace lobby {
namespace {

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS applist(appid INTEGER PRIMARY KEY, imageurl TEXT, appname TEXT, appurl TEXT)",
    "CREATE TABLE IF NOT EXISTS appsettimelist(appid INTEGER, apptimer INTEGER, tip TEXT, type INTEGER, appname TEXT, "
    "PRIMARY KEY(appid, apptimer, tip, type, appname))",
    "CREATE TABLE IF NOT EXISTS userdata(userimageurl TEXT PRIMARY KEY, username TEXT)",
    "CREATE TABLE IF NOT EXISTS dialogsize(width INTEGER PRIMARY KEY, height INTEGER, leftpos INTEGER, toppos INTEGER)",
    "CREATE TABLE IF NOT EXISTS recentapps(appid INTEGER PRIMARY KEY, imageurl TEXT, appname TEXT, appurl TEXT)",
    "CREATE TABLE IF NOT EXISTS accountsinfo(jid TEXT PRIMARY KEY, photo BLOB, nickname TEXT)",
    "CREATE TABLE IF NOT EXISTS multiaccountfullinfo(jid TEXT PRIMARY KEY, nickname TEXT, selected INTEGER, idx INTEGER, "
    "pwd TEXT)",
    "CREATE TABLE IF NOT EXISTS gameremind(context TEXT PRIMARY KEY, idx INTEGER)",
    "CREATE TABLE IF NOT EXISTS friendlist(uid TEXT PRIMARY KEY, idx INTEGER)",
    "CREATE TABLE IF NOT EXISTS addfriendstatistic(count INTEGER , idx INTEGER)",
};

bool IsStoreName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

}  // namespace

DataManager::DataManager(const std::string& name)
    : key(name + qvbase::GetStorePassword()), name(name), now([] { return kit::GetSysTime(); }) {}

DataManager::~DataManager() = default;

std::string DataManager::GetDbPath(const std::string& name) {
    std::string folder = qvbase::Config::Instance().Read(qvbase::kRunConfigDir);
    if (folder.empty() || !IsStoreName(name)) return {};
    return kit::AppendFileName(folder, name + "lobby.db");
}

namespace {

// The ten tables in one transaction; raises sql::database_error when the file cannot be opened.
void CreateTablesAt(const std::string& path, const std::string& key) {
    sql::sqlite3_connection con(path, key);
    // One commit for the whole schema: a new file waits on the disk once, not once per table.
    // A table that cannot be made (a file under another key) is left; the next one is tried.
    bool inTransaction = OrOnStoreError(false, [&] {
        con.executenonquery("begin immediate;");
        return true;
    });
    for (const char* statement : kSchema) {
        OrOnStoreError(false, [&] {
            con.executenonquery(statement);
            return true;
        });
    }
    if (inTransaction) OrOnStoreError(false, [&] {
        con.executenonquery("commit;");
        return true;
    });
}

}  // namespace

bool DataManager::CreateTables() {
    CreateTablesAt(Path(), key);
    return true;
}

bool DataManager::Exists() const {
    qvbase::OrderedWriter::Stores().Flush();  // a store queued for making counts
    return kit::FileExists(Path());
}

void DataManager::ReadStoredRows() {
    sql::sqlite3_connection con(Path(), key);
    kit::Time current = now();
    {
        sql::sqlite3_command cmd(con, "select * from appsettimelist;");
        sql::sqlite3_reader reader = cmd.executereader();
        while (reader.read()) {
            AppTimer timer;
            timer.appid = reader.getint(0);
            timer.time.Set(reader.getint64(1));
            timer.tip = reader.getstring(2);
            timer.type = reader.getint(3);
            timer.appname = reader.getstring(4);
            if (timer.time < current) timerMarks.push_back(timer);
            else AddAppTimer(timer);
        }
    }
    {
        sql::sqlite3_command cmd(con, "select * from userdata;");
        sql::sqlite3_reader reader = cmd.executereader();
        while (reader.read()) {
            userImageUrl = reader.getstring(0);
            userName = reader.getstring(1);
        }
    }
    sql::sqlite3_command cmd(con, "select * from dialogsize;");
    sql::sqlite3_reader reader = cmd.executereader();
    while (reader.read()) {
        int w = reader.getint(0), h = reader.getint(1), l = reader.getint(2), t = reader.getint(3);
        dialogRect = kit::Rect(l, t, l + w, t + h);
    }
}

void DataManager::FillDefaultApps() {
    const std::vector<AppItem>& defaults = DefaultApps();
    apps.insert(apps.end(), defaults.begin(), defaults.end());
}

void DataManager::LoadGroupTree() {
    std::string xml;
    if (!LoadGroupXml(xml)) return;
    GameListModel model;
    if (ParseGameListXml(xml, model)) groupTree = model.root;
}

bool DataManager::Load() {
    qvbase::OrderedWriter::Stores().Flush();  // reads back what this process queued
    timers.clear();
    apps.clear();
    std::string path = Path();
    if (!path.empty() && !Exists()) {
        // A new store has no rows to read: it is made on the store writer.
        qvbase::OrderedWriter::Stores().Queue([path, key = key] {
            return OrOnStoreError(false, [&] {
                CreateTablesAt(path, key);
                return true;
            });
        });
    } else {
        if (!path.empty() && IsLegacyScrambledDb(path)) ConvertLegacyDb(key, path);
        // On an error what was read so far stays; the store goes on with defaults for the rest.
        OrOnStoreError(false, [&] {
            CreateTables();
            ReadStoredRows();
            return true;
        });
    }
    if (!timerMarks.empty()) SignalTimersExpired(timerMarks);
    FillDefaultApps();
    LoadGroupTree();
    return true;
}

}  // namespace lobby
