#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

// The platform leaderboard kept on this computer: an SQLite file with one row per report.
class LocalLeaderboard {
public:
    struct Row {
        std::string leaderboard;
        long long score = 0;
        std::string reportedAt;
    };

    // Opens or creates the database; when that fails the board is closed and reports fail.
    explicit LocalLeaderboard(const std::filesystem::path& databaseFile);
    ~LocalLeaderboard();
    LocalLeaderboard(const LocalLeaderboard&) = delete;
    LocalLeaderboard& operator=(const LocalLeaderboard&) = delete;

    bool isOpen() const { return database_ != nullptr; }
    bool report(const std::string& leaderboard, long long score, const std::string& reportedAt);
    // Best first, ties by the earlier report.
    std::vector<Row> best(const std::string& leaderboard, int limit) const;
    std::vector<Row> allRows() const;

private:
    std::vector<Row> query(const char* sql, const std::string* leaderboard, int limit) const;

    sqlite3* database_ = nullptr;
};
