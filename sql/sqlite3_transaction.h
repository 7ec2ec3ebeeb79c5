#pragma once
// "begin;" on construction; "commit;" when asked; "rollback;" when left without a commit.

namespace sql {

class sqlite3_connection;

class sqlite3_transaction {
public:
    explicit sqlite3_transaction(sqlite3_connection& con, bool start = true);
    ~sqlite3_transaction();
    sqlite3_transaction(const sqlite3_transaction&) = delete;
    sqlite3_transaction& operator=(const sqlite3_transaction&) = delete;

    void begin();
    void commit();
    void rollback();

private:
    sqlite3_connection& con;
    bool intrans = false;
};

}  // namespace sql
