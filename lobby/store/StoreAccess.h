#pragma once
// How the store's operations reach the file: each opens a connection under the store's key,
// works, and closes it again; a database error anywhere becomes the operation's failure value.
#include <string>
#include <utility>

#include "base/threading/OrderedWriter.h"
#include "sql/sqlite3x.h"

namespace lobby {

// Runs work (which may throw sql::database_error); failed when it does.
template <class Result, class Work>
Result OrOnStoreError(Result failed, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const sql::database_error&) {
        return failed;
    }
}

// work(connection) on the file at path opened under key, after the writes queued before it.
template <class Result, class Work>
Result WithStore(const std::string& path, const std::string& key, Result failed, Work&& work) {
    qvbase::OrderedWriter::Stores().Flush();
    return OrOnStoreError(std::move(failed), [&]() -> Result {
        sql::sqlite3_connection con(path, key);
        return work(con);
    });
}

// The same inside one transaction: committed when work returns, rolled back when it throws, so
// a failed write leaves the rows that were there.
template <class Result, class Work>
Result InTransaction(const std::string& path, const std::string& key, Result failed, Work&& work) {
    return WithStore(path, key, std::move(failed), [&](sql::sqlite3_connection& con) -> Result {
        sql::sqlite3_transaction tx(con);
        Result result = work(con);
        tx.commit();
        return result;
    });
}

}  // namespace lobby
