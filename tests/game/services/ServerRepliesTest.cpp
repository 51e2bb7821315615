// Server replies are outside input: only JSON objects with keys of the right types become records.
#include "game/services/AdConf.h"
#include "game/services/GameModel.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// A missing key falls back to 0 or an empty string, so {} is a usable reply. Unknown keys such as
// extra are ignored, act 5 passes because act is not held to a known set, and 2.0 counts as the
// integer 2 because it has no fraction.
TEST(GameModelReply, UsableRepliesBecomeTheRecord) {
    struct Case {
        const char* text;
        int act;
        const char* uid;
        const char* sync;
    };
    const Case cases[] = {
        {R"({"act":1,"uid":"abc","sync":"s"})", 1, "abc", "s"},
        {R"({"act":2,"uid":"abc","sync":"t","extra":[1,2]})", 2, "abc", "t"},
        {R"({"act":0})", 0, "", ""},
        {R"({"act":5})", 5, "", ""},
        {R"({"act":2.0,"sync":""})", 2, "", ""},
        {R"({})", 0, "", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<GameModel> model = GameModel::FromReply(c.text, why);
        // ASSERT rather than EXPECT, since the lines below dereference the optional; the first
        // refused reply ends the whole test.
        ASSERT_TRUE(model) << c.text << ": " << why;
        EXPECT_EQ(model->act, c.act) << c.text;
        EXPECT_EQ(model->uid, c.uid) << c.text;
        EXPECT_EQ(model->sync, c.sync) << c.text;
    }
}

// One bad key refuses the whole reply; no record with the good keys comes back. The uid limits
// match those of StatLine::FieldFits, where the uid is a field between commas: 64 bytes at most
// and no comma, line break or control character.
TEST(GameModelReply, AnythingElseIsNoReplyAndSaysWhy) {
    struct Case {
        // A std::string because the case with 65 letters is joined at run time; it is one byte
        // over the limit.
        std::string text;
        const char* why;  // a part of the reason
    };
    const Case cases[] = {
        {"", "malformed JSON"},
        {"<html>502 Bad Gateway</html>", "malformed JSON"},
        {R"({"act":1,"uid":"abc")", "malformed JSON"},
        {R"([{"act":1}])", "not a JSON object"},
        {R"("act")", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"({"act":"1","uid":"abc"})", "/act: expected an integer"},
        {R"({"act":1.5,"uid":"abc"})", "/act: expected an integer"},
        {R"({"act":true})", "/act: expected an integer"},
        {R"({"act":99999999999})", "/act: integer out of range"},
        {R"({"act":1,"uid":5})", "/uid: expected a string"},
        {R"({"act":1,"uid":null})", "/uid: expected a string"},
        {R"({"act":2,"sync":{"a":1}})", "/sync: expected a string"},
        {R"({"act":1,"uid":"a,b"})", "the uid holds a comma"},
        {R"({"act":1,"uid":"ab\ncd"})", "the uid holds a line break"},
        {R"({"act":1,"uid":"ab\u0001"})", "the uid holds a control character"},
        {R"({"act":1,"uid":")" + std::string(65, 'x') + R"("})", "the uid holds 65 bytes"},
        {R"({"act":2,"uid":"abc","sync":"x,y"})", "the sync token holds a comma"},
        {R"({"act":2,"uid":"abc","sync":"x\r\ny"})", "the sync token holds a line break"},
        {R"({"act":1})", "act 1 without a uid"},
        {R"({"act":1,"uid":""})", "act 1 without a uid"},
        {"{\"act\":1,\"uid\":\"\xff\xfe\"}", "malformed JSON"},  // not UTF-8
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(GameModel::FromReply(c.text, why)) << c.text;
        // Only a part of the reason is compared, so its wording may grow around the key and the
        // fault.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    }
}

// An empty string is a value and differs from an absent key, which leaves its optional empty.
TEST(AdConfReply, KeysBecomePropertiesAndAbsentOnesStayNone) {
    std::string why;
    std::optional<AdConf> conf = AdConf::FromReply(R"({"bannerAd":"","screenAd":"1"})", why);
    ASSERT_TRUE(conf) << why;
    EXPECT_EQ(conf->bannerAd, "");
    EXPECT_EQ(conf->screenAd, "1");
    EXPECT_FALSE(conf->arenaActiveLevel);

    // A null aiRevive counts as absent here, whereas a null uid refuses a GameModel reply. The
    // unknown key other is ignored even though it is a number. screenAd was "1" in the reply
    // before and must not carry over.
    conf = AdConf::FromReply(R"({"bannerAd":"x","aiRevive":null,"other":7})", why);
    ASSERT_TRUE(conf) << why;
    EXPECT_EQ(conf->bannerAd, "x");
    EXPECT_FALSE(conf->screenAd);
    EXPECT_FALSE(conf->arenaTime);
    EXPECT_FALSE(conf->aiRevive);

    conf = AdConf::FromReply(
        R"({"bannerAd":"1","screenAd":"0","arenaActiveLevel":"3","arenaTime":"60","aiRevive":"1"})", why);
    ASSERT_TRUE(conf) << why;
    EXPECT_EQ(conf->arenaActiveLevel, "3");
    EXPECT_EQ(conf->arenaTime, "60");
    EXPECT_EQ(conf->aiRevive, "1");
}

// A known key must hold a string: the number 1, the array ["1"] and true each refuse the whole
// reply. The last text is malformed because its key has no quotes.
TEST(AdConfReply, NonObjectsAndWrongTypesAreNoReply) {
    for (const char* text : {"", "[]", "\"x\"", "{\"bannerAd\":1}", "{\"screenAd\":[\"1\"]}", "{\"bannerAd\":true}",
                             "{bannerAd:\"1\"}"}) {
        std::string why;
        EXPECT_FALSE(AdConf::FromReply(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
}  // namespace qf
