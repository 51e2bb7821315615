// Where the player's files go, from the command line and the environment.
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PreferenceStore.h"
#include "support/TempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace qf {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectoryResolve, FollowsThePrecedenceOfItsSources) {
    struct Case {
        const char* name;
        std::string explicitPath;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::map<std::string, std::string> all = {
        {"QUIVERFALL_DATA_DIR", "/games/qf"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};
    // Rows run from the strongest source to the weakest, then the odd values. A relative path is
    // treated differently by source: "rel/xdg" is skipped in favour of HOME, while "saves" in the
    // game's own variable is taken as it is.
    const Case cases[] = {
        {"the command line wins over everything", "/cli/dir", all, "/cli/dir"},
        {"then the game's own variable", "", all, "/games/qf"},
        {"then XDG data home", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/quiverfall"},
        {"then the home directory", "", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/quiverfall"},
        {"an empty game variable is unset", "", {{"QUIVERFALL_DATA_DIR", ""}, {"HOME", "/h"}}, "/h/.local/share/quiverfall"},
        {"an empty XDG data home is unset", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/quiverfall"},
        {"a relative XDG data home is ignored", "", {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "/h"}},
         "/h/.local/share/quiverfall"},
        {"a relative game variable is kept", "", {{"QUIVERFALL_DATA_DIR", "saves"}}, "saves"},
        {"a trailing slash on home", "", {{"HOME", "/home/bo/"}}, "/home/bo/.local/share/quiverfall"},
        {"nothing known", "", {}, ""},
    };
    for (const Case& c : cases) {
        // Resolve takes its lookup as a function, so the table never touches the real environment.
        // Like getenv, it gives null for an unset name and an empty string for a name set to
        // nothing. The pointer stays good because the case outlives the call.
        auto getEnv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataDirectory::Resolve(c.explicitPath, getEnv), c.expected) << c.name;
    }
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string, because the setenv or unsetenv below may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The chosen directory is process-wide state, so it is reset on both sides of each test. Otherwise
// a path picked in one test would carry over into the next.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { DataDirectory::Reset(); }
    void TearDown() override { DataDirectory::Reset(); }
    test::TempDir dir;
};

TEST_F(DataDirectoryTest, TheEnvironmentDirectoryIsCreatedOnFirstUse) {
    // Neither "from-env" nor "nested" exists yet, so both levels have to be created.
    const std::string target = dir / "from-env/nested";
    ScopedEnv game("QUIVERFALL_DATA_DIR", target);
    EXPECT_EQ(DataDirectory::Path(), target);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(DataDirectory::File("prefs.db"), target + "/prefs.db");
}

TEST_F(DataDirectoryTest, XdgDataHomeGetsAQuiverfallFolder) {
    // The game's own variable outranks XDG, so one set on the developer's machine must be cleared
    // for the XDG path to be reached.
    ScopedEnv game("QUIVERFALL_DATA_DIR", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", dir / "xdg");
    EXPECT_EQ(DataDirectory::Path(), dir / "xdg" + "/quiverfall");
    EXPECT_TRUE(fs::is_directory(dir / "xdg/quiverfall"));
}

TEST_F(DataDirectoryTest, SetOverridesTheEnvironmentAndMakesThePathAbsolute) {
    ScopedEnv game("QUIVERFALL_DATA_DIR", dir / "ignored");
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_TRUE(DataDirectory::Set("relative/saves"));
    // The working directory goes back before Path() is asked. The expected answer can only come
    // out if Set made the path absolute while the test directory was current.
    fs::current_path(previous);
    EXPECT_EQ(DataDirectory::Path(), dir / "relative/saves");
    EXPECT_TRUE(fs::is_directory(dir / "relative/saves"));
    EXPECT_FALSE(fs::exists(dir / "ignored"));
}

TEST_F(DataDirectoryTest, ADirectoryThatCannotBeMadeIsReported) {
    // A regular file stands where a parent directory is needed, so creation fails even for root,
    // which a permission bit would not ensure.
    const std::string file = dir / "a-file";
    { std::ofstream(file) << "x"; }
    LogCapture log;
    EXPECT_FALSE(DataDirectory::Set(file + "/saves"));
    EXPECT_TRUE(log.Contains("cannot create", LogLevel::Error));
}

TEST_F(DataDirectoryTest, TheDefaultStoreIsPrefsDbInTheDataDirectory) {
    ASSERT_TRUE(DataDirectory::Set(dir / "data"));
    {
        auto store = PreferenceStore::OpenDefault();
        EXPECT_TRUE(store->persistent());
        store->SetInt("coins", 9);
    }
    EXPECT_TRUE(fs::exists(dir / "data/prefs.db"));
    // Opening the file by its path, after the first handle has gone out of scope, shows that
    // OpenDefault really wrote the 9 to this file.
    EXPECT_EQ(PreferenceStore::Open(dir / "data/prefs.db")->GetInt("coins"), 9);
}

}  // namespace
}  // namespace qf
