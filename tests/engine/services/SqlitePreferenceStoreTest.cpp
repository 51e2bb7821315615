// The SQLite store on disk: values survive reopening, and damaged or unusable files are handled.
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace qf {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the bytes compare exactly; a file that can't be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Returns bare names, sorted because a directory is listed in no fixed order. Sorting also puts a
// name before the longer ones that begin with it, so a kept database comes before its own -wal and
// -shm files.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs a one-value query on its own connection to the file, as another reader would.
std::string QueryOnOwnConnection(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // Stays in place if opening or preparing fails or the query yields no row, so a failure can't
    // be mistaken for an empty value; SQL NULL gives an empty string.
    std::string result = "<error>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // Copied now, because SQLite's text pointer is no longer valid once the statement is
            // finalized.
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        // The statement goes before the connection, which sqlite3_close refuses to close while a
        // statement is open.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// This fixture doesn't check for errors in a TearDown, as several tests here provoke them on
// purpose. Stores are locals of the test bodies, so they close before dir is removed.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::string DbPath() const { return dir / "prefs.db"; }
    test::TempDir dir;
    LogCapture log;
};

TEST_F(SqlitePreferenceStoreTest, ReopeningFindsEveryValueAndEveryDeletion) {
    {
        // The block closes the store at its end, so the next Open has to find the values on disk
        // and not in a live object.
        auto store = PreferenceStore::Open(DbPath());
        store->SetInt("PlayerMoney", 2150);
        store->SetString("PlayerName", "射手");
        store->SetString("empty", "");
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    {
        auto store = PreferenceStore::Open(DbPath());
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->GetInt("PlayerMoney"), 2150);
        EXPECT_EQ(store->GetString("PlayerName"), "射手");
        EXPECT_TRUE(store->HasKey("empty"));
        EXPECT_EQ(store->GetString("empty", "default"), "");
        EXPECT_FALSE(store->HasKey("deleted"));
        store->DeleteAll();
    }
    auto store = PreferenceStore::Open(DbPath());
    EXPECT_FALSE(store->HasKey("PlayerMoney"));
    EXPECT_FALSE(store->HasKey("PlayerName"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SqlitePreferenceStoreTest, EverySetIsCommittedAtOnceInWalMode) {
    auto store = PreferenceStore::Open(DbPath());
    store->SetInt("coins", 7);
    store->SetString("name", "Robin");
    // Another connection sees the values while the store is still open: nothing waits in a buffer.
    EXPECT_EQ(QueryOnOwnConnection(DbPath(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryOnOwnConnection(DbPath(), "SELECT int_value FROM prefs WHERE key = 'coins'"), "7");
    EXPECT_EQ(QueryOnOwnConnection(DbPath(), "SELECT text_value FROM prefs WHERE key = 'name'"), "Robin");
}

TEST_F(SqlitePreferenceStoreTest, GarbageFileIsKeptAsideAndAFreshStoreIsMade) {
    const std::string garbage = "this is not a database, only some bytes a crash left behind\n" + std::string(3000, '\x5a');
    const std::string garbageWal = std::string(2000, '\x17');
    WriteFile(DbPath(), garbage);
    // A leftover -wal is planted beside the garbage to check that both files are moved together
    // and the fresh database doesn't take over the old log.
    WriteFile(DbPath() + "-wal", garbageWal);

    auto store = PreferenceStore::Open(DbPath());
    EXPECT_TRUE(log.Contains("corrupt", LogLevel::Error));
    EXPECT_TRUE(log.Contains("kept as", LogLevel::Error));
    ASSERT_TRUE(store->persistent());

    // The database and its -wal (and -shm) under one name, so the kept pair still opens together.
    std::vector<std::string> kept = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_FALSE(kept.empty());
    const std::string keptDb = dir / kept[0];
    EXPECT_EQ(ReadFile(keptDb), garbage);
    EXPECT_EQ(ReadFile(keptDb + "-wal"), garbageWal);
    // Each kept name has to begin with the database's kept name, so the side files can't end up
    // under another one.
    for (const std::string& name : kept) EXPECT_EQ(name.rfind(kept[0], 0), 0u) << name;
    if (fs::exists(DbPath() + "-wal")) {
        EXPECT_NE(ReadFile(DbPath() + "-wal"), garbageWal);
    }

    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("coins", 3);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(DbPath())->GetInt("coins"), 3);
}

TEST_F(SqlitePreferenceStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstKeptAside) {
    WriteFile(DbPath(), std::string(1024, '\x01'));
    // The returned store is dropped at the end of the statement, which closes the file before the
    // next line damages it again.
    PreferenceStore::Open(DbPath());
    WriteFile(DbPath(), std::string(1024, '\x02'));
    auto store = PreferenceStore::Open(DbPath());
    EXPECT_TRUE(store->persistent());

    std::vector<std::string> kept = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
    // Side files would spoil the count, so only the kept databases stay in the list.
    std::erase_if(kept, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents = {ReadFile(dir / kept[0]), ReadFile(dir / kept[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], std::string(1024, '\x01'));
    EXPECT_EQ(contents[1], std::string(1024, '\x02'));
}

TEST_F(SqlitePreferenceStoreTest, DamagedPagesInsideARealDatabaseAreDetected) {
    {
        auto store = PreferenceStore::Open(DbPath());
        // 2000 values of 40 characters make 80000 bytes before keys and overhead, well over the
        // 12288 bytes the test needs. The block closes the store, so that the data is in the main
        // file when it is read.
        for (int i = 0; i < 2000; ++i) store->SetString("key " + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = ReadFile(DbPath());
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Overwrites bytes 4096 to 12287 and leaves the first 4096, with SQLite's header, intact. The
    // file still begins like a database, so the damage can only be found by looking past the
    // header. The pattern varies from byte to byte: A5 at 4096, BA at 4097.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    WriteFile(DbPath(), bytes);

    auto store = PreferenceStore::Open(DbPath());
    EXPECT_TRUE(log.Contains("corrupt", LogLevel::Error));
    EXPECT_TRUE(store->persistent());
    std::vector<std::string> kept = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadFile(dir / kept[0]), bytes);  // kept exactly as found
    EXPECT_FALSE(store->HasKey("key 1"));
}

TEST_F(SqlitePreferenceStoreTest, ADatabaseOfAnotherShapeIsKeptAside) {
    sqlite3* db = nullptr;
    sqlite3_open(DbPath().c_str(), &db);
    // A sound SQLite file whose prefs table lacks the key and value columns; it is told apart from
    // damage by its own message.
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('x', 'y')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    const std::string original = ReadFile(DbPath());

    auto store = PreferenceStore::Open(DbPath());
    EXPECT_TRUE(log.Contains("not a preference database", LogLevel::Error));
    EXPECT_TRUE(store->persistent());
    std::vector<std::string> kept = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(dir / kept[0]), original);
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k"), 1);
}

// A path where no file can be made keeps the values in memory and says that nothing is saved; it
// makes the file once it can (a missing folder may appear). A path holding something that is not
// a readable file is never written: its values end with the process.
TEST_F(SqlitePreferenceStoreTest, AnUnusablePathKeepsTheValuesInMemoryAndLeavesThePathAlone) {
    struct Case {
        const char* name;
        std::string path;
        bool makeDirectory;
        // Also the expected persistent(): a store that will try the path again still counts as
        // persistent.
        bool retrying;
    };
    const Case cases[] = {
        {"missing directory", dir / "no/such/dir/prefs.db", false, true},
        {"path is a directory", dir / "folder.db", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.makeDirectory) fs::create_directories(c.path);
        // Without this, messages from the first case would satisfy the checks of the second.
        log.Clear();
        auto store = PreferenceStore::Open(c.path);
        EXPECT_TRUE(log.Contains("cannot open", LogLevel::Error));
        EXPECT_TRUE(log.Contains("kept in memory", LogLevel::Error));
        EXPECT_EQ(store->persistent(), c.retrying);
        store->SetString("name", "still works");
        EXPECT_EQ(store->GetString("name"), "still works");
        const PreferenceStore::SaveStatus status = store->saveStatus();
        EXPECT_EQ(status.problem, PreferenceStore::SaveProblem::ReadOnly);
        EXPECT_EQ(status.unsaved, 1u);
        EXPECT_EQ(status.retrying, c.retrying);
        EXPECT_EQ(status.failures, 1u);
        EXPECT_FALSE(store->SaveNow());
        EXPECT_EQ(fs::is_directory(c.path), c.makeDirectory);
        // The topmost missing folder is checked, so none of the path may have been created.
        EXPECT_FALSE(fs::exists(dir / "no"));
        EXPECT_TRUE(FilesStartingWith(dir.path(), "folder.db.corrupt-").empty());
    }
}

// TryOpen only reports: the status, the error text and an empty store pointer come back, nothing
// is logged at error level and the file keeps its bytes. Moving the file aside, as seen after
// Open, is not done here.
TEST_F(SqlitePreferenceStoreTest, TryOpenReportsWithoutLogging) {
    WriteFile(DbPath(), std::string(600, 'x'));
    auto result = SqlitePreferenceStore::TryOpen(DbPath());
    EXPECT_EQ(result.status, SqlitePreferenceStore::OpenStatus::Corrupt);
    EXPECT_FALSE(result.store);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(ReadFile(DbPath()), std::string(600, 'x'));
}

}  // namespace
}  // namespace qf
