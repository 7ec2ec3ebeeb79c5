#include "lobby/store/StampedRow.h"

#include "sql/sqlite3x.h"

namespace lobby {

void StampRow(sql::sqlite3_connection& con, const StampedTable& table, const std::string& key, std::int64_t time) {
    sql::sqlite3_command select(con, table.select);
    select.bind(1, key);
    sql::sqlite3_reader reader = select.executereader();
    bool exists = reader.read();
    select.reset();
    sql::sqlite3_command write(con, exists ? table.update : table.insert);
    write.bind(exists ? 2 : 1, key);
    write.bind(exists ? 1 : 2, time);
    write.executenonquery();
}

}  // namespace lobby
