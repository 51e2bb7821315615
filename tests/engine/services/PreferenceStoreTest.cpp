// The behaviour every preference store shares, run against the SQLite store and the in-memory one.
#include "engine/core/Log.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "support/TempDir.h"
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qf {
namespace {

struct SqliteKind {
    static constexpr bool persistent = true;
};
struct MemoryKind {
    static constexpr bool persistent = false;
};

// Each test on this fixture runs once per kind, and the kind's flag picks the factory at compile
// time. SetUp then compares that flag with what the store reports about itself, so a store of the
// wrong sort fails before the test body starts.
template <class Kind>
class PreferenceStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        if constexpr (Kind::persistent)
            store = PreferenceStore::Open(dir / "prefs.db");
        else
            store = PreferenceStore::InMemory();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use the
        // pointer without checking it.
        ASSERT_TRUE(store);
        ASSERT_EQ(store->persistent(), Kind::persistent);
    }
    // The log capture is a member, so it exists before SetUp opens the store, and an error logged
    // while opening counts too.
    void TearDown() override { EXPECT_EQ(log.Count(LogLevel::Error), 0u); }

    // Members are destroyed in reverse order: the store goes first and closes its database, and
    // the directory is removed last.
    test::TempDir dir;
    LogCapture log;
    std::unique_ptr<PreferenceStore> store;
};

using StoreKinds = ::testing::Types<SqliteKind, MemoryKind>;
class StoreKindNames {
public:
    template <class T> static std::string GetName(int) { return T::persistent ? "Sqlite" : "Memory"; }
};
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds, StoreKindNames);

// Keys here must differ from those in kStrings: the round trip writes both lists before it reads
// either, and a string set under the same key would replace the number.
const std::vector<std::pair<std::string, int>> kInts = {
    {"PlayerMoney", 2000}, {"zero", 0}, {"negative", -17}, {"largest", INT_MAX}, {"smallest", INT_MIN},
    {"玩家钻石", 35},
};

// The keys with quotes and SQL in them come back only if they are handled as data and not as part
// of a statement. The value with a nul in it is built with its length of 3, because the
// constructor without a length would stop after the a.
const std::vector<std::pair<std::string, std::string>> kStrings = {
    {"PlayerName", "Robin"},
    {"empty", ""},
    {"chinese", "此关卡已显示过RateUs"},
    {"UnlockBowList", "1_1001_2001"},
    {"emoji", "\xF0\x9F\x8F\xB9 bow"},
    {"it's a \"quoted\" key", "value with 'single' and \"double\" quotes"},
    {"x'); DELETE FROM prefs; --", "still here"},
    {"", "empty key"},
    {"embedded nul", std::string("a\0b", 3)},
    {"long", std::string(100000, 'q')},
};

TYPED_TEST(PreferenceStoreContract, IntsAndStringsRoundTrip) {
    for (const auto& [key, value] : kInts) this->store->SetInt(key, value);
    for (const auto& [key, value] : kStrings) this->store->SetString(key, value);
    for (const auto& [key, value] : kInts) {
        EXPECT_TRUE(this->store->HasKey(key)) << key;
        // The default 99 is no value in the list, so a lost entry can't pass as a stored one; with
        // a default of 0 the key "zero" could.
        EXPECT_EQ(this->store->GetInt(key, 99), value) << key;
    }
    for (const auto& [key, value] : kStrings) {
        EXPECT_TRUE(this->store->HasKey(key)) << key;
        EXPECT_EQ(this->store->GetString(key, "default"), value) << key;
    }
}

TYPED_TEST(PreferenceStoreContract, AbsentKeysGiveTheDefault) {
    EXPECT_FALSE(this->store->HasKey("missing"));
    EXPECT_EQ(this->store->GetInt("missing"), 0);
    EXPECT_EQ(this->store->GetInt("missing", 42), 42);
    EXPECT_EQ(this->store->GetString("missing"), "");
    EXPECT_EQ(this->store->GetString("missing", "false"), "false");
    EXPECT_EQ(this->store->GetRaw("missing"), "null");
}

TYPED_TEST(PreferenceStoreContract, ReadingTheOtherKindGivesTheDefault) {
    this->store->SetString("text", "5");
    this->store->SetInt("number", 5);
    // The string "5" is not converted to a number: the kind that was stored decides, and the
    // caller's 7 comes back.
    EXPECT_EQ(this->store->GetInt("text", 7), 7);
    EXPECT_EQ(this->store->GetString("number", "none"), "none");
    EXPECT_TRUE(this->store->HasKey("text"));
    EXPECT_TRUE(this->store->HasKey("number"));
}

TYPED_TEST(PreferenceStoreContract, SettingTheOtherKindReplacesTheValue) {
    this->store->SetString("key", "text");
    this->store->SetInt("key", 3);
    EXPECT_EQ(this->store->GetInt("key", 0), 3);
    EXPECT_EQ(this->store->GetString("key", "none"), "none");
    this->store->SetString("key", "again");
    EXPECT_EQ(this->store->GetString("key"), "again");
    EXPECT_EQ(this->store->GetInt("key", -1), -1);
}

TYPED_TEST(PreferenceStoreContract, LaterSetsOverwrite) {
    this->store->SetInt("coins", 1);
    this->store->SetInt("coins", 2);
    this->store->SetString("name", "a");
    this->store->SetString("name", "b");
    EXPECT_EQ(this->store->GetInt("coins"), 2);
    EXPECT_EQ(this->store->GetString("name"), "b");
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    this->store->SetInt("a", 1);
    this->store->SetString("b", "two");
    this->store->DeleteKey("a");
    // Deleting a key that was never set must not log an error either, since TearDown counts those.
    this->store->DeleteKey("never set");
    EXPECT_FALSE(this->store->HasKey("a"));
    EXPECT_EQ(this->store->GetInt("a", -1), -1);
    EXPECT_EQ(this->store->GetString("b"), "two");
}

TYPED_TEST(PreferenceStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (const auto& [key, value] : kInts) this->store->SetInt(key, value);
    this->store->SetString("name", "Robin");
    this->store->DeleteAll();
    for (const auto& [key, value] : kInts) EXPECT_FALSE(this->store->HasKey(key)) << key;
    EXPECT_FALSE(this->store->HasKey("name"));
    this->store->SetInt("after", 5);
    EXPECT_EQ(this->store->GetInt("after"), 5);
}

TYPED_TEST(PreferenceStoreContract, RawValuesAreJson) {
    this->store->SetInt("int", -42);
    this->store->SetString("text", "say \"hi\"\n");
    this->store->SetString("chinese", "金币");
    this->store->SetString("bad utf8", "a\xFFz");
    EXPECT_EQ(this->store->GetRaw("int"), "-42");
    EXPECT_EQ(this->store->GetRaw("text"), R"("say \"hi\"\n")");
    EXPECT_EQ(this->store->GetRaw("chinese"), "\"金币\"");
    // The byte FF can't occur in UTF-8, so the JSON form carries U+FFFD, the bytes EF BF BD, in
    // its place.
    EXPECT_EQ(this->store->GetRaw("bad utf8"), "\"a\xEF\xBF\xBDz\"");
    // The text itself is kept byte for byte.
    EXPECT_EQ(this->store->GetString("bad utf8"), "a\xFFz");
}

TEST(PreferenceStoreSlot, CurrentIsAnInMemoryStoreUntilOneIsInstalled) {
    // The slot is static and shared by the tests in this process, so it is emptied first in case a
    // store is still installed.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore& fallback = PreferenceStore::Current();
    EXPECT_FALSE(fallback.persistent());
    fallback.SetInt("k", 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("k"), 1);

    test::TempDir dir;
    PreferenceStore::SetCurrent(PreferenceStore::Open(dir / "prefs.db"));
    EXPECT_TRUE(PreferenceStore::Current().persistent());
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));
    // Takes the file store out of the slot before dir goes out of scope and its directory is
    // removed.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferenceStore::Current().persistent());
}

}  // namespace
}  // namespace qf
