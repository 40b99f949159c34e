/*
 * Stores score reports as rows of one SQLite table and reads them back ranked or in order of
 * arrival. The constructor sets database_ only once the file is open and the table exists;
 * reporting and reading test that pointer, so a closed board stores nothing and returns no rows.
 * Both reads go through query, which copies the rows out before it ends the statement.
 */
#include "LocalLeaderboard.h"

#include "engine/Log.h"

#include <sqlite3.h>

namespace {

// AUTOINCREMENT does not reuse ids, so ordering by id is ordering by time of insertion, whatever
// reported_at says.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS scores ("
                                " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " leaderboard TEXT NOT NULL,"
                                " score INTEGER NOT NULL,"
                                " reported_at TEXT NOT NULL)";

// SQLite owns the returned text and drops it at the next step or finalize, hence the copy; an SQL
// NULL becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

LocalLeaderboard::LocalLeaderboard(const std::filesystem::path& databaseFile)
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(databaseFile.string().c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    // A failed open skips the schema and leaves error null, so the message then comes from the
    // connection itself.
    if (status != SQLITE_OK || sqlite3_exec(opened, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::logAt(engine::LogLevel::kError, "Leaderboard %s unusable: %s", databaseFile.string().c_str(),
                      error ? error : sqlite3_errmsg(opened));
        sqlite3_free(error);
        // SQLite can hand back a connection even when opening fails, and it still has to be
        // closed.
        sqlite3_close(opened);
        return;
    }
    database_ = opened;
}

// Closing a null connection does nothing, so a board that never opened needs no test.
LocalLeaderboard::~LocalLeaderboard() { sqlite3_close(database_); }

bool LocalLeaderboard::report(const std::string& leaderboard, long long score, const std::string& reportedAt)
{
    if (!database_) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, "INSERT INTO scores (leaderboard, score, reported_at) VALUES (?, ?, ?)", -1,
                           &statement, nullptr) != SQLITE_OK) {
        engine::logAt(engine::LogLevel::kError, "Leaderboard: %s", sqlite3_errmsg(database_));
        return false;
    }
    // Parameters count from 1, while the result columns read in query count from 0. Binding keeps
    // a quote in a name from being read as SQL.
    sqlite3_bind_text(statement, 1, leaderboard.c_str(), static_cast<int>(leaderboard.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, score);
    sqlite3_bind_text(statement, 3, reportedAt.c_str(), static_cast<int>(reportedAt.size()), SQLITE_TRANSIENT);
    // An INSERT yields no rows, so a single step that succeeds ends in SQLITE_DONE.
    const bool stored = sqlite3_step(statement) == SQLITE_DONE;
    if (!stored) engine::logAt(engine::LogLevel::kError, "Leaderboard: %s", sqlite3_errmsg(database_));
    sqlite3_finalize(statement);
    return stored;
}

// With scores 50, 70, 50 reported in that order and a limit of 2, this gives the 70 and then the
// first 50.
std::vector<LocalLeaderboard::Row> LocalLeaderboard::best(const std::string& leaderboard, int limit) const
{
    return query("SELECT leaderboard, score, reported_at FROM scores WHERE leaderboard = ?"
                 " ORDER BY score DESC, id ASC LIMIT ?",
                 &leaderboard, limit);
}

std::vector<LocalLeaderboard::Row> LocalLeaderboard::allRows() const
{
    return query("SELECT leaderboard, score, reported_at FROM scores ORDER BY id", nullptr, 0);
}

// A null leaderboard means the SQL has no parameters and limit is ignored; otherwise the SQL must
// take the name first and the limit second.
std::vector<LocalLeaderboard::Row> LocalLeaderboard::query(const char* sql, const std::string* leaderboard,
                                                           int limit) const
{
    std::vector<Row> rows;
    sqlite3_stmt* statement = nullptr;
    // Returns an empty list without logging, which a caller cannot tell from a board with no
    // scores. A failed prepare leaves no statement to finalize.
    if (!database_ || sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) != SQLITE_OK) return rows;
    if (leaderboard) {
        sqlite3_bind_text(statement, 1, leaderboard->c_str(), static_cast<int>(leaderboard->size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, limit);
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back({columnText(statement, 0), sqlite3_column_int64(statement, 1), columnText(statement, 2)});
    sqlite3_finalize(statement);
    return rows;
}
