#pragma once
// Rows of a command, read one after another; columns by index from 0.

#include <cstdint>
#include <string>

namespace sql {

class sqlite3_command;

class sqlite3_reader {
public:
    sqlite3_reader() = default;
    explicit sqlite3_reader(sqlite3_command* cmd) : cmd(cmd) {}

    // Steps to the next row; false when there is none.
    bool read();
    void reset();
    void close() { cmd = nullptr; }

    int getint(int index);
    std::int64_t getint64(int index);
    double getdouble(int index);
    std::string getstring(int index);  // UTF-8; NULL gives ""
    std::string getblob(int index);    // the bytes; NULL gives ""
    bool isnull(int index);
    std::string getcolname(int index);
    int columncount();

private:
    void CheckColumn(int index);
    sqlite3_command* cmd = nullptr;
    bool onRow = false;
};

}  // namespace sql
