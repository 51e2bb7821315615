// The real game program over a profile it cannot write: locked by another process while it runs,
// or in a data directory it may not write. The game keeps playing, says so once, answers the
// driver's prefs with an error, and keeps the player's saved values.
#include "support/GameProcess.h"
#include "support/ProfileConnection.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kNotice = "UIManager/UISaveNoticePanel/Ga_Notice";


// Each test drives the game as a child process through JSON commands and looks at the profile file
// itself through a separate connection. The data directory belongs to the fixture, so every test
// starts with its own and a second launch within a test finds what the first one left.
class SaveFailureProcess : public ::testing::Test {
protected:
    static std::vector<std::string> GameArgs(const std::string& data) {
        return {"--headless", "--driver", "--data-dir", data, "--seed", "3"};
    }
    // Reads one field of a component through the driver and returns it as JSON, so callers compare
    // it directly with a bool, a number or a string.
    static Json Get(GameProcess& game, const std::string& path, const std::string& component, const std::string& field) {
        return game.Send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    // Asks for the scene before each step, so a game that is already there is not advanced. After
    // 600 steps without GameScene the result is false.
    static bool ReachGameScene(GameProcess& game) {
        for (int i = 0; i < 600; ++i) {
            if (game.Send({{"cmd", "scene"}})["name"] == "GameScene") return true;
            game.Send({{"cmd", "step"}});
        }
        return false;
    }
    static bool NoticeShowing(GameProcess& game) { return Get(game, kNotice, "GameObject", "activeInHierarchy") == true; }
    static Json NoticeTitle(GameProcess& game) { return Get(game, std::string(kNotice) + "/Txt_Title", "Text", "text"); }

    TempDir data;
};

TEST_F(SaveFailureProcess, AProfileLockedByAnotherProcessIsKeptInMemoryAndSavedWhenTheLockGoes) {
    GameProcess game(GameArgs(data.path()));
    ASSERT_TRUE(ReachGameScene(game));
    game.Send({{"cmd", "step"}, {"frames", 2}});
    // Opened only after the game has reached its scene, so the profile loads normally and the lock
    // hits later writes alone.
    ProfileConnection other(data / "prefs.db");
    ASSERT_TRUE(other.Lock());

    // With a value the command writes, without one it reads. The refused write is not lost: the
    // second launch below expects this setting to be false.
    Json answer = game.Send({{"cmd", "prefs"}, {"key", "Setting_Music"}, {"value", "false"}});
    EXPECT_EQ(answer["ok"], false) << answer;
    EXPECT_NE(answer["error"].get<std::string>().find("locked by another process"), std::string::npos) << answer;
    // The call succeeds even though nothing reaches the file, because only the prefs command
    // reports the storage error.
    answer = game.Send({{"cmd", "call"}, {"path", "DataManager"}, {"component", "SaveManager"}, {"method", "SetPlayerMoney"},
                        {"args", {3000}}});
    EXPECT_EQ(answer["ok"], true) << answer;
    // Frames go on; the game reads back what it keeps.
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 30}})["ok"], true);
    EXPECT_TRUE(NoticeShowing(game));
    EXPECT_EQ(NoticeTitle(game), "Progress not saved");
    EXPECT_EQ(game.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}})["value"], 3000);
    EXPECT_EQ(Get(game, "DataManager", "SaveManager", "playerData")["PlayerMoney"], 3000);
    // The connection that holds the lock reads the file: still -1, while the game already answers
    // 3000 from memory.
    EXPECT_EQ(other.StoredInt("PlayerMoney"), -1);

    other.Unlock();
    // No new value is set in these 150 frames, so the 3000 found in the file afterwards comes from
    // the game's own retry.
    game.Send({{"cmd", "step"}, {"frames", 150}});
    EXPECT_EQ(NoticeTitle(game), "Progress saved");
    EXPECT_EQ(other.StoredInt("PlayerMoney"), 3000);
    // A value different from the retried 3000, so the next launch shows that ordinary writes work
    // again.
    EXPECT_EQ(game.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}, {"value", 3100}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    // The first process must be gone before the second opens the same profile.
    EXPECT_EQ(game.Wait(), 0);

    GameProcess again(GameArgs(data.path()));
    ASSERT_TRUE(ReachGameScene(again));
    again.Send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(Get(again, "DataManager", "SaveManager", "playerData")["PlayerMoney"], 3100);
    EXPECT_EQ(Get(again, "DataManager", "SaveManager", "Setting_Music"), false);
    EXPECT_FALSE(NoticeShowing(again));
}

TEST_F(SaveFailureProcess, AnUnwritableDataDirectoryStillLoadsTheSavedProfile) {
    // A profile an earlier run left: coins and a first launch on record.
    {
        GameProcess first(GameArgs(data.path()));
        ASSERT_TRUE(ReachGameScene(first));
        first.Send({{"cmd", "step"}, {"frames", 2}});
        ASSERT_EQ(first.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}, {"value", 4321}})["ok"], true);
        first.Send({{"cmd", "quit"}});
        ASSERT_EQ(first.Wait(), 0);
    }
    UnprivilegedUser user{};
    std::string error;
    ASSERT_TRUE(FindUnprivilegedUser(user, error)) << error;
    // Root's files are read-only to "nobody"; the test's own user takes its write permission away.
    const auto writable = fs::status(data.path()).permissions();
    // With a switched user the game runs under another account and the permissions stay as they
    // are. Otherwise the directory keeps read and search permission, so prefs.db can still be
    // opened, but nothing can be created beside it.
    if (!user.switched) {
        fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(data / "prefs.db", fs::perms::owner_read);
    }
    {
        // The command may begin with a program that switches the user, so its first element is
        // launched and the rest, followed by the game's arguments, is passed on.
        std::vector<std::string> command = UnprivilegedCommand(QF_GAME_BINARY);
        const std::vector<std::string> args = GameArgs(data.path());
        command.insert(command.end(), args.begin(), args.end());
        GameProcess game(Program{command.front()}, std::vector<std::string>(command.begin() + 1, command.end()));
        ASSERT_TRUE(ReachGameScene(game));
        game.Send({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(Get(game, "DataManager", "SaveManager", "playerData")["PlayerMoney"], 4321);
        EXPECT_TRUE(NoticeShowing(game));
        EXPECT_EQ(Get(game, std::string(kNotice) + "/Txt_Message", "Text", "text"),
                  "The save file or its folder is read-only.\nYour progress is kept and saved as soon as possible.");
        Json answer = game.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}, {"value", 5000}});
        EXPECT_EQ(answer["ok"], false) << answer;
        EXPECT_EQ(game.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}})["value"], 5000);
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
        // Checked after the process has ended, when its error output is complete.
        EXPECT_NE(game.ErrorOutput().find("loaded read-only"), std::string::npos) << game.ErrorOutput();
    }
    // The directory gets its permissions back first; without write permission on it, nothing
    // inside could be deleted.
    if (!user.switched) {
        fs::permissions(data.path(), writable);
        fs::permissions(data / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
    }
    ProfileConnection saved(data / "prefs.db");
    // The 5000 lived only in the game's memory, so the file still holds the first run's 4321.
    EXPECT_EQ(saved.StoredInt("PlayerMoney"), 4321);
}

}  // namespace
}  // namespace qf::test
