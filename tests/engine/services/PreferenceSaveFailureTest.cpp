// When the file does not take a value (locked by another connection, full, read-only, in a folder
// that cannot be written), the store keeps it in memory, reads give it back, the status says so,
// and a retry writes everything once the file takes it again.
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "support/ProfileConnection.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qf {
namespace {

namespace fs = std::filesystem;
using Problem = PreferenceStore::SaveProblem;


// Moves the store out of the TryOpen result and lets the rest go. Callers assert the pointer
// before using it.
std::unique_ptr<SqlitePreferenceStore> OpenSqlite(const std::string& path) {
    return std::move(SqlitePreferenceStore::TryOpen(path).store);
}

class PreferenceSaveFailure : public ::testing::Test {
protected:
    std::string DbPath() const { return dir / "prefs.db"; }
    test::TempDir dir;
    // Captures for the whole test, so error counts cover all stores opened in it, including
    // reopened ones.
    LogCapture log;
};

TEST_F(PreferenceSaveFailure, ALockedFileKeepsTheValuesInMemoryAndTheRetryWritesThemAll) {
    auto store = OpenSqlite(DbPath());
    ASSERT_TRUE(store);
    // Saved before the lock is taken, so the file holds an old value that can be told apart from
    // the unsaved ones.
    store->SetInt("PlayerMoney", 2000);
    store->SetString("gone", "soon");
    // A second connection to the same file plays two parts: its lock makes the store's writes
    // fail, and Stored shows what has really reached the file, apart from what the store holds in
    // memory.
    test::ProfileConnection other(DbPath());
    ASSERT_TRUE(other.Lock());

    store->SetInt("PlayerMoney", 2150);
    store->SetString("PlayerName", "Robin");
    store->DeleteKey("gone");
    // Reads give the newest values at once.
    EXPECT_EQ(store->GetInt("PlayerMoney"), 2150);
    EXPECT_EQ(store->GetString("PlayerName"), "Robin");
    EXPECT_FALSE(store->HasKey("gone"));
    // The raw form, with its quotes, also comes from the unsaved value.
    EXPECT_EQ(store->GetRaw("PlayerName"), "\"Robin\"");
    PreferenceStore::SaveStatus status = store->saveStatus();
    EXPECT_EQ(status.problem, Problem::Locked);
    // The changed number, the new name and the deletion: a pending delete counts like a set.
    EXPECT_EQ(status.unsaved, 3u);
    EXPECT_TRUE(status.retrying);
    // Counts the stretch of failing, not the changes or attempts in it: three changes give 1, and
    // it is still 1 after the retries below.
    EXPECT_EQ(status.failures, 1u);
    EXPECT_EQ(status.recoveries, 0u);
    EXPECT_EQ(other.Stored("PlayerMoney"), "2000");

    // Retries while the lock is held change nothing and report nothing new.
    store->Tick(PreferenceStore::kRetrySeconds);
    store->Tick(PreferenceStore::kRetrySeconds);
    // SaveNow makes an attempt without waiting for the retry time, and its result tells whether
    // the changes were saved.
    EXPECT_FALSE(store->SaveNow());
    EXPECT_EQ(store->saveStatus().unsaved, 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("locked by another process", LogLevel::Error));

    other.Unlock();
    // The two half ticks add up to one full interval since the last failed attempt. After the
    // first half the lock is already gone, but nothing may be written yet.
    store->Tick(PreferenceStore::kRetrySeconds / 2);
    EXPECT_EQ(store->saveStatus().unsaved, 3u) << "retried before its time";
    store->Tick(PreferenceStore::kRetrySeconds / 2);
    status = store->saveStatus();
    EXPECT_EQ(status.problem, Problem::None);
    EXPECT_EQ(status.unsaved, 0u);
    EXPECT_EQ(status.failures, 1u);
    EXPECT_EQ(status.recoveries, 1u);
    EXPECT_TRUE(log.Contains("saving works again", LogLevel::Info));
    EXPECT_EQ(other.Stored("PlayerMoney"), "2150");
    EXPECT_EQ(other.Stored("PlayerName"), "Robin");
    EXPECT_EQ(other.Stored("gone"), "");

    // Writes go straight through again.
    store->SetInt("PlayerMoney", 2300);
    EXPECT_EQ(other.Stored("PlayerMoney"), "2300");
    // Closes the store first, so the values read next can come from the file alone.
    store.reset();
    auto reopened = PreferenceStore::Open(DbPath());
    EXPECT_EQ(reopened->GetInt("PlayerMoney"), 2300);
    EXPECT_FALSE(reopened->HasKey("gone"));
    // Still the one error from the first failure: recovering, writing again and reopening added
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Two waits are at work after a failure: a shorter one, after which a new set may try the file
// itself, and the longer one for retries made by Tick. The test stops the clock between the two.
TEST_F(PreferenceSaveFailure, ALaterSetTriesAgainWhenTheLastAttemptIsOldEnough) {
    auto store = OpenSqlite(DbPath());
    ASSERT_TRUE(store);
    test::ProfileConnection other(DbPath());
    ASSERT_TRUE(other.Lock());
    store->SetInt("a", 1);
    other.Unlock();
    // Right after the failed attempt: the set only joins the unsaved ones.
    store->SetInt("b", 2);
    EXPECT_EQ(store->saveStatus().unsaved, 2u);
    // The lock is already released, so it is the wait alone that keeps the first value out of the
    // file.
    EXPECT_EQ(other.Stored("a"), "");
    // Too early for the periodic retry, late enough for a set's own.
    store->Tick(PreferenceStore::kSetRetrySeconds);
    EXPECT_EQ(store->saveStatus().unsaved, 2u);
    // The last attempt is now kSetRetrySeconds old, so this set tries the file and takes the two
    // waiting values along with its own.
    store->SetInt("c", 3);
    EXPECT_EQ(store->saveStatus().unsaved, 0u);
    EXPECT_EQ(store->saveStatus().problem, Problem::None);
    EXPECT_EQ(other.Stored("a"), "1");
    EXPECT_EQ(other.Stored("b"), "2");
    EXPECT_EQ(other.Stored("c"), "3");
}

TEST_F(PreferenceSaveFailure, DeleteAllWhileLockedReachesTheFileBeforeTheLaterSets) {
    auto store = OpenSqlite(DbPath());
    ASSERT_TRUE(store);
    store->SetInt("old", 1);
    store->SetString("older", "x");
    test::ProfileConnection other(DbPath());
    ASSERT_TRUE(other.Lock());
    // The order of the pending changes matters: if the deletion were written after the set that
    // follows, it would remove "new" as well.
    store->DeleteAll();
    store->SetInt("new", 2);
    // The file still holds this key, so a read has to honour the pending deletion and not fall
    // back to the stored value.
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("new"), 2);
    EXPECT_EQ(store->saveStatus().unsaved, 2u);  // the deletion of every key and "new"
    other.Unlock();
    EXPECT_TRUE(store->SaveNow());
    store.reset();
    auto reopened = PreferenceStore::Open(DbPath());
    EXPECT_FALSE(reopened->HasKey("old"));
    EXPECT_FALSE(reopened->HasKey("older"));
    EXPECT_EQ(reopened->GetInt("new"), 2);
}

TEST_F(PreferenceSaveFailure, AFullFileKeepsTheValueUntilThereIsRoom) {
    auto store = OpenSqlite(DbPath());
    ASSERT_TRUE(store);
    store->SetInt("PlayerMoney", 100);
    test::ProfileConnection other(DbPath());
    ASSERT_EQ(other.Stored("PlayerMoney"), "100");
    store->SetMaxPageCount(1);  // no more than the file has: nothing larger fits
    // At 4096 bytes a page this needs about 49 pages, far beyond the page limit set above.
    const std::string big(200000, 'b');
    store->SetString("big", big);
    // This replaces a value of the same length, yet it stays unsaved along with the large one: the
    // file still gives 100 below.
    store->SetInt("PlayerMoney", 200);
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetInt("PlayerMoney"), 200);
    EXPECT_EQ(store->saveStatus().problem, Problem::DiskFull);
    EXPECT_TRUE(log.Contains("the disk is full", LogLevel::Error));
    EXPECT_EQ(other.Stored("PlayerMoney"), "100");

    store->SetMaxPageCount(1000000);
    // With the limit raised, an explicit save writes both waiting values at once, with no Tick
    // needed to let time pass.
    EXPECT_TRUE(store->SaveNow());
    EXPECT_EQ(store->saveStatus().problem, Problem::None);
    EXPECT_EQ(other.Stored("PlayerMoney"), "200");
    EXPECT_EQ(other.Stored("big"), big);
}

TEST_F(PreferenceSaveFailure, ChangesThatNeverReachTheFileAreNamedWhenTheStoreCloses) {
    auto store = OpenSqlite(DbPath());
    ASSERT_TRUE(store);
    store->SetInt("PlayerMoney", 100);
    test::ProfileConnection other(DbPath());
    ASSERT_TRUE(other.Lock());
    store->SetInt("PlayerMoney", 250);
    // Closes while the other connection still holds the lock, so the change cannot be written on
    // the way out. The log then has to name the key whose value is lost.
    store.reset();
    EXPECT_TRUE(log.Contains("could not be saved", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"PlayerMoney\"", LogLevel::Error));
    other.Unlock();
    EXPECT_EQ(PreferenceStore::Open(DbPath())->GetInt("PlayerMoney"), 100);  // the last value that was saved
}

// Read-only files and folders need a user whose writes permissions stop (see Unprivileged.h).
class UnwritableProfile : public PreferenceSaveFailure {
protected:
    // A profile as an earlier run left it: closed cleanly, or killed (its -wal and -shm stay).
    void StoreProfile(bool killed) {
        // On a clean close SQLite moves the log into the database and removes the side files,
        // which leaves one file behind.
        if (!killed) {
            auto store = PreferenceStore::Open(DbPath());
            store->SetInt("PlayerMoney", 4321);
            store->SetString("UnlockBowList", "1_1001_2001_5");
            return;
        }
        // A separate process is needed because leaving without closing must not end the test
        // itself; the system drops the child's locks when it exits.
        const pid_t child = fork();
        if (child == 0) {
            auto store = PreferenceStore::Open(DbPath());
            store->SetInt("PlayerMoney", 4321);
            store->SetString("UnlockBowList", "1_1001_2001_5");
            _exit(0);  // the store is not closed: no checkpoint, the -wal keeps the values
        }
        int status = 0;
        // Waits until the child is gone, so its writes are done and its locks released before the
        // caller looks at the files.
        waitpid(child, &status, 0);
    }
    // Sets the whole mode and does not just flip the write bit: a file becomes 0444 or 0644, a
    // folder 0555 or 0755.
    static void Permit(const std::string& path, bool write) {
        using fs::perms;
        const bool folder = fs::is_directory(path);
        perms p = perms::owner_read | perms::group_read | perms::others_read;
        // Without the execute bits the files inside a folder could not be reached, and a read-only
        // folder would look like an unreadable one.
        if (folder) p |= perms::owner_exec | perms::group_exec | perms::others_exec;
        if (write) p |= perms::owner_write;
        fs::permissions(path, p);
    }
};

TEST_F(UnwritableProfile, AReadableProfileIsLoadedReadOnlyAndSavedOnceTheFileCanBeWritten) {
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool fileReadOnly;
        bool killed;
    };
    const Case cases[] = {
        {"folder read-only", true, false, false},
        {"file read-only", false, true, false},
        {"both read-only", true, true, false},
        {"both read-only after a kill", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory. A side file left from the case before would belong to
        // another database and spoil the next profile; removing a missing file is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(DbPath() + suffix);
        StoreProfile(c.killed);
        // Confirms the setup: the -wal file is there after a kill and gone after a clean close.
        ASSERT_EQ(fs::exists(DbPath() + "-wal"), c.killed);
        // The body returns the text of the first check that fails, and the test compares and
        // prints it outside.
        const std::string failure = test::RunUnprivileged({dir.path()}, [&]() -> std::string {
            if (c.folderReadOnly) Permit(dir.path(), false);
            if (c.fileReadOnly) Permit(DbPath(), false);
            auto store = PreferenceStore::Open(DbPath());
            if (store->GetInt("PlayerMoney") != 4321) return "the saved coins were not loaded";
            if (store->GetString("UnlockBowList") != "1_1001_2001_5") return "the saved list was not loaded";
            // The store reports this straight after opening, before any set has been tried.
            if (store->saveStatus().problem != Problem::ReadOnly) return "the store does not say it cannot write";
            if (!store->persistent()) return "the store does not try again";
            store->SetInt("PlayerMoney", 5000);
            if (store->GetInt("PlayerMoney") != 5000) return "the new coins do not read back";
            if (store->SaveNow()) return "a read-only profile said it saved";
            if (store->saveStatus().unsaved != 1) return "the new coins are not marked unsaved";
            // The folder has to be writable as well as the file, since SQLite creates its side
            // files next to the database.
            Permit(dir.path(), true);
            Permit(DbPath(), true);
            store->Tick(PreferenceStore::kRetrySeconds);
            if (store->saveStatus().problem != Problem::None) return "the retry did not save";
            store.reset();
            auto reopened = PreferenceStore::Open(DbPath());
            if (reopened->GetInt("PlayerMoney") != 5000) return "the new coins are not in the file";
            if (reopened->GetString("UnlockBowList") != "1_1001_2001_5") return "the list was lost";
            return "";
        });
        EXPECT_EQ(failure, "");
        // Needed when the body returned early with permissions still withdrawn: the next case has
        // to delete these files. The existence check matters because setting permissions on a
        // missing path throws.
        Permit(dir.path(), true);
        if (fs::exists(DbPath())) Permit(DbPath(), true);
    }
}

TEST_F(UnwritableProfile, AFolderThatCannotBeWrittenGetsTheProfileOnceItCan) {
    const std::string failure = test::RunUnprivileged({dir.path()}, [&]() -> std::string {
        Permit(dir.path(), false);
        auto store = PreferenceStore::Open(DbPath());
        if (store->saveStatus().problem != Problem::ReadOnly) return "the store does not say it cannot write";
        store->SetInt("PlayerMoney", 2100);
        // A retry falls due while the folder is still read-only; it must fail without creating a
        // file or losing the value in memory.
        store->Tick(PreferenceStore::kRetrySeconds);
        if (fs::exists(DbPath())) return "a file was made in a read-only folder";
        if (store->GetInt("PlayerMoney") != 2100) return "the coins do not read back";
        Permit(dir.path(), true);
        // A full interval again, because the failed retry above started a new wait.
        store->Tick(PreferenceStore::kRetrySeconds);
        if (store->saveStatus().problem != Problem::None) return "the retry did not make the file";
        store.reset();
        if (PreferenceStore::Open(DbPath())->GetInt("PlayerMoney") != 2100) return "the coins are not in the file";
        return "";
    });
    EXPECT_EQ(failure, "");
    Permit(dir.path(), true);
}

TEST_F(UnwritableProfile, AProfileThatCannotBeReadIsNeverWritten) {
    StoreProfile(false);
    const std::string failure = test::RunUnprivileged({dir.path()}, [&]() -> std::string {
        fs::permissions(DbPath(), fs::perms::none);
        auto store = PreferenceStore::Open(DbPath());
        // Unlike the read-only profile, which could be loaded and is retried, this one has unknown
        // contents. Writing to it later could replace saved values with a nearly empty set, so the
        // store gives up on saving.
        if (store->persistent()) return "the store means to write into a file it could not read";
        if (store->saveStatus().problem == Problem::None) return "the store does not say it cannot save";
        store->SetInt("PlayerMoney", 1);
        // The file can now be read and written, so from here permissions no longer protect it. The
        // Tick and the SaveNow that follow must still leave it alone.
        Permit(DbPath(), true);
        store->Tick(PreferenceStore::kRetrySeconds);
        if (store->SaveNow()) return "the store said it saved";
        store.reset();
        // The value from the earlier profile has to survive, not the 1 that was set in memory.
        if (PreferenceStore::Open(DbPath())->GetInt("PlayerMoney") != 4321) return "the saved coins were overwritten";
        return "";
    });
    EXPECT_EQ(failure, "");
    // Gives the file its permissions back even if the body returned before doing so.
    Permit(DbPath(), true);
}

}  // namespace
}  // namespace qf
