// The URL opener hands only web and store addresses to the system; the store page is a setting of
// the game's files that the data directory can override, and a bad value there changes nothing.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/StorePageSettings.h"
#include "engine/services/UrlOpenerFake.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(UrlOpener, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The refused rows differ in their reason: nothing there, no host, another scheme, a local
    // path, something a command would read as an option, a space, a line break, and a length of
    // over 3000 characters.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.quiverfall.archery", true},
        {"http://example.org/quiverfall", true},
        {"market://details?id=com.quiverfall.archery", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    UrlOpenerFake fake;
    for (const Case& c : cases) {
        // A new capture for each row, so the error of one refused address isn't counted for the
        // next.
        LogCapture log;
        EXPECT_EQ(fake.OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(log.Contains("is not a web or store address", LogLevel::Error), !c.opened) << c.url;
    }
    // Fatal, because the next line indexes the third entry; three rows are marked as opened and
    // the market one is the last of them.
    ASSERT_EQ(fake.opened().size(), 3u);
    EXPECT_EQ(fake.opened()[2], "market://details?id=com.quiverfall.archery");
}

class StorePage : public ::testing::Test {
protected:
    // The data directory is a process-wide setting. Each test points it at its own directory, and
    // TearDown resets it so that later tests don't look in one that has been removed.
    void SetUp() override { DataDirectory::Set(dir.path()); }
    void TearDown() override { DataDirectory::Reset(); }
    test::TempDir dir;
};

TEST_F(StorePage, TheGamesFileGivesTheStorePage) {
    const StorePageSettings settings = StorePageSettings::Load();
    EXPECT_EQ(settings.storePageUrl, "https://play.google.com/store/apps/details?id=com.quiverfall.archery");
}

TEST_F(StorePage, TheDataDirectoryOverridesItAndABadValueChangesNothing) {
    // A null url means the shipped page must still be in force; a null error means the log isn't
    // checked.
    struct Case {
        const char* file;
        const char* url;
        const char* error;
    };
    const Case cases[] = {
        {R"({"storePageUrl": "market://details?id=test.build"})", "market://details?id=test.build", nullptr},
        {R"({"storePageUrl": "file:///etc/passwd"})", nullptr, "\"storePageUrl\" must be an http, https or market address"},
        {R"({"storePageUrl": 7})", nullptr, "\"storePageUrl\" must be"},
        {R"({"storeUrl": "https://x.org/a"})", nullptr, "unknown key \"storeUrl\""},
        {"not json", nullptr, "malformed JSON at line 1"},
        {"[]", nullptr, "is not a JSON object"},
        {R"({"storePageUrl": "https://x.org/a", "storePageUrl": "https://y.org/b"})", nullptr,
         "the key \"storePageUrl\" is given twice"},
    };
    // Loaded before store.json is written, so it is the page from the game's own files.
    const std::string shipped = StorePageSettings::Load().storePageUrl;
    for (const Case& c : cases) {
        dir.Write("store.json", c.file);
        LogCapture log;
        EXPECT_EQ(StorePageSettings::Load().storePageUrl, c.url ? c.url : shipped) << c.file;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.file;
        }
    }
}

TEST_F(StorePage, AFileNestedTooDeepIsRefused) {
    const std::string shipped = StorePageSettings::Load().storePageUrl;
    // The brackets balance, so the file is well-formed JSON and the refusal has to come from its
    // depth. A recursive parser with no limit could run out of stack at 100000 levels.
    dir.Write("store.json", "{\"storePageUrl\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    LogCapture log;
    EXPECT_EQ(StorePageSettings::Load().storePageUrl, shipped);
    EXPECT_TRUE(log.Contains("nested deeper than", LogLevel::Error));
}

}  // namespace
}  // namespace qf
