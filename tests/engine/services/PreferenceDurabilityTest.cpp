// A game process killed at any moment keeps every value whose set had returned.
#include "engine/services/PreferenceStore.h"
#include "support/TempDir.h"
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qf {
namespace {

std::string IntKey(uint32_t i) { return "count " + std::to_string(i); }
std::string TextKey(uint32_t i) { return "text " + std::to_string(i); }
std::string TextValue(uint32_t i) { return "第" + std::to_string(i) + "支箭 'arrow' \"" + std::to_string(i * 7) + "\""; }

// The child: writes numbered keys without end, reporting each number once both of its sets returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, uint32_t first, int reportFd) {
    auto store = PreferenceStore::Open(path);
    for (uint32_t i = first;; ++i) {
        store->SetInt(IntKey(i), static_cast<int>(i));
        store->SetString(TextKey(i), TextValue(i));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Starts a writer, kills it after `killAfter` reports, and returns every number it reported.
std::vector<uint32_t> RunAndKill(const std::string& path, uint32_t first, size_t killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, first, fds[1]);
    }
    close(fds[1]);
    std::vector<uint32_t> reported;
    uint32_t number = 0;
    bool killed = false;
    // Reports already in the pipe when the kill lands still count: their sets had returned.
    while (read(fds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number)) {
        reported.push_back(number);
        if (!killed && reported.size() >= killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
    return reported;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "<cannot open>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

TEST(PreferenceDurability, AKilledWriterLosesNoReportedValue) {
    test::TempDir dir;
    const std::string path = dir / "prefs.db";
    std::vector<uint32_t> all;
    uint32_t next = 0;
    // Several kills at different depths, each round continuing on the file the last one left.
    for (size_t killAfter : {25u, 400u, 1500u}) {
        std::vector<uint32_t> reported = RunAndKill(path, next, killAfter);
        ASSERT_GE(reported.size(), killAfter);
        all.insert(all.end(), reported.begin(), reported.end());
        next = reported.back() + 1;
        // The unreported set in flight may or may not have landed; skip past it.
        next += 1;

        EXPECT_EQ(IntegrityCheck(path), "ok");
        auto store = PreferenceStore::Open(path);
        ASSERT_TRUE(store->persistent());
        for (uint32_t i : all) {
            ASSERT_EQ(store->GetInt(IntKey(i), -1), static_cast<int>(i)) << "round ending after " << killAfter;
            ASSERT_EQ(store->GetString(TextKey(i), "<missing>"), TextValue(i)) << "round ending after " << killAfter;
        }
    }
}

}  // namespace
}  // namespace qf
