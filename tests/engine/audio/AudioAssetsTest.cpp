// The committed sound clips: every file decodes, and every clip the game's cues name is there.
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

class AudioAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(QF_ASSETS_DIR);
        // Comes after the root is set, so clips loaded from another root by earlier tests are not
        // reused.
        Resources::Clear();
    }
    void TearDown() override { Resources::Clear(); }
};

TEST_F(AudioAssetsTest, EveryClipFileDecodes) {
    const std::vector<std::string> names = Resources::List(typeid(AudioClip));
    // An empty list would let the loop below pass without checking a single file.
    ASSERT_FALSE(names.empty());
    // Capturing starts after the listing, so the count at the end covers just the loading of the
    // clips.
    LogCapture log;
    for (const std::string& name : names) {
        auto clip = Resources::Load<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        // The bounds catch files that decode to almost nothing or are far too long: 0.03 s at
        // 22050 Hz is about 661 frames.
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LT(clip->length(), 30.0f) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Looks each file up without decoding it, which keeps a missing clip apart from a damaged one.
TEST_F(AudioAssetsTest, EveryCueClipExists) {
    const std::vector<std::string> cueClips = {
        "BGM_LOBBY", "Archery", "xuedi", "xiaxue", "yewan", "lundun", "xiayu", "xiaofeng", "dafeng",
        "anniu", "anniu2", "fanhui", "zhuangbeigong", "zhuangbeijian", "keraosihaier", "goumai",
        "xunzhao", "zhaowanle", "jinru", "dedaojinbi", "lagong", "lamangong", "chixulagong", "shejian",
        "manshe1", "manshe2", "qingqingde", "zhongzhongde", "shezhongjian", "shepanzi", "sheshuiguo",
        "shemuban", "shejiuping", "tuzi", "lu", "shizi", "laoying", "shexiong", "xiniu", "tongpai",
        "yinpai", "jinpai", "yingle", "shule", "pingju", "detongpai", "deyinpai", "dejinpai",
        "dejiangpai", "tiaozhanwanle", "chenggongguoguan", "guoguanshibai", "gudazhang",
        "guzhongzhang", "guzhongdengzhang", "guxiaozhang", "shengji", "maijian", "1", "2", "3", "4",
        "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "hao1", "hao2", "hao3", "hao4",
        "hao5", "niyinglea", "nishuleya", "zhunbeia", "kaishi", "bisaiwan", "pingjulea",
        "shijiandaole", "jiesuoguanqia"};
    // FindFile gives an empty path when nothing matches. EXPECT rather than ASSERT lets one run
    // report all the missing names.
    for (const std::string& name : cueClips)
        EXPECT_NE(Resources::FindFile(typeid(AudioClip), name), "") << name;
}

TEST_F(AudioAssetsTest, MusicLoopsAreLongerThanEffects) {
    // Here the clips are really loaded, because the length is known only from the clip. ASSERT
    // stops the test before a null clip is used.
    for (const char* name : {"BGM_LOBBY", "Archery", "xuedi", "xiaxue", "yewan", "lundun", "xiayu"}) {
        auto clip = Resources::Load<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 8.0f) << name;
    }
    // One-shot effects are removed 5 s after they start, so none may run longer.
    for (const char* name : {"dafeng", "xiaofeng", "gudazhang", "xunzhao", "tiaozhanwanle"}) {
        auto clip = Resources::Load<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        // Exactly 5 s is still accepted, since such a clip ends just as its source is removed.
        EXPECT_LE(clip->length(), 5.0f) << name;
    }
}

}  // namespace
}  // namespace qf
