/*
 * Checks the cue table on its own, then the manager that plays the cues in a launched game world.
 * The table tests go through cue numbers and compare kind, name and clip, and look each clip up
 * among the resources. The playback tests call CreateAudio, step frames, and then look at the
 * child objects the manager holds, since each sound is a child named after its cue. The saved
 * music and sound switches are shared state: the tests change them through the world's save and
 * read the effect as a source's volume.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>
#include <set>

namespace qf {
namespace {

AudioEnum Cue(int value) { return static_cast<AudioEnum>(value); }

TEST(AudioCueTable, NinetySevenCuesWithTheirKinds) {
    // A set drops duplicates, so the size check below also proves that no two cues share a name.
    std::set<std::string> names;
    for (int v = 0; v < kAudioEnumCount; ++v) {
        const AudioCue cue = AudioCueOf(Cue(v));
        names.insert(cue.name);
        // Values 0 to 6 are music and 23 is the one loop; the rest are one-shots. A cue added or
        // moved in the enumeration shifts these bounds, so they have to change with it.
        const AudioKind expected = v <= 6 ? AudioKind::Music : v == 23 ? AudioKind::Loop : AudioKind::OneShot;
        EXPECT_EQ(cue.kind, expected) << v;
    }
    EXPECT_EQ(names.size(), 97u);
    EXPECT_EQ(kAudioEnumCount, 97);
}

TEST(AudioCueTable, NamesAndClips) {
    struct Case {
        int value;
        const char* name;
        const char* clip;
    };
    const Case cases[] = {
        {0, "背景音乐", "BGM_LOBBY"},  {1, "场景音乐1", "Archery"},    {6, "下雨场景音乐", "xiayu"},
        {19, "金币入池音效", "dedaojinbi"}, {20, "获得金币音效", "dedaojinbi"}, {23, "拉弓音效3", "chixulagong"},
        {27, "中靶音效1", "qingqingde"}, {31, "中靶音效5", "qingqingde"}, {32, "中靶音效6", "zhongzhongde"},
        {35, "中靶音效9", "zhongzhongde"}, {36, "中靶音效10", "shezhongjian"}, {56, "挑战模式结算达到奖牌分数", "dejiangpai"},
        {65, "提示购买箭支音效", "maijian"}, {66, "人声_1分", "1"}, {80, "人声_15分", "15"},
        {84, "人声_wonderful", "hao4"}, {91, "人声_draw", "pingjulea"}, {92, "人声_set1", ""},
        {94, "人声_set3", ""}, {95, "人声_timeUp", "shijiandaole"}, {96, "新关卡解锁", "jiesuoguanqia"},
    };
    for (const Case& c : cases) {
        // Names and clips are C strings, so they are compared by content; a plain equality check
        // would compare addresses.
        EXPECT_STREQ(AudioCueOf(Cue(c.value)).name, c.name) << c.value;
        EXPECT_STREQ(AudioCueOf(Cue(c.value)).clip, c.clip) << c.value;
    }
    // The spoken scores run in step with their values: 66 gives clip "1" and 80 gives clip "15".
    // The std::string on the right makes this a comparison of text.
    for (int v = 66; v <= 80; ++v) EXPECT_EQ(AudioCueOf(Cue(v)).clip, std::to_string(v - 65));
}

TEST(AudioCueTable, ValuesOutsideTheEnumerationHaveNoClip) {
    // One value below the range, the first one past it and one far beyond. Such a value still
    // yields a usable cue: a one-shot with no clip, whose name is the number itself, such as "97".
    for (int v : {-1, 97, 1000}) {
        EXPECT_STREQ(AudioCueOf(Cue(v)).clip, "");
        EXPECT_EQ(AudioCueOf(Cue(v)).kind, AudioKind::OneShot);
        EXPECT_EQ(AudioCueName(Cue(v)), std::to_string(v));
    }
}

// Every cue with a clip name finds its clip among the game's sounds.
TEST(AudioCueTable, EveryNamedClipExists) {
    for (int v = 0; v < kAudioEnumCount; ++v) {
        const AudioCue cue = AudioCueOf(Cue(v));
        // A cue may have no clip by design, so it is skipped here;
        // ACueWithoutAClipIsASilentSoundWithAnErrorLine covers how one plays.
        if (!*cue.clip) continue;
        EXPECT_TRUE(Resources::Load<AudioClip>(cue.clip)) << v << " " << cue.name << ": no clip \"" << cue.clip << "\"";
    }
}

class Cues : public ::testing::Test {
protected:
    // Both settings are made before Launch, so the manager is already part of the scene when the
    // game starts.
    Cues() {
        world.runFrameSystems = true;
        world.populate = [](Scene& s) { s.CreateGameObject("AudioManager")->AddComponent<AudioManager>(); };
        world.Launch();
    }
    // This body runs before the world member is destroyed, so no tween is left to act on objects
    // of a world that is gone.
    ~Cues() override { Tweens::KillAll(); }

    // Looks the instance up on each call instead of keeping it, which matters after
    // world.Restart().
    AudioManager& audio() { return *AudioManager::_inst; }
    std::vector<GameObject*> Sounds(const std::string& name) {
        std::vector<GameObject*> out;
        // Leaves out objects already marked for destruction, so a sound that was stopped does not
        // count even while it is still a child of the manager.
        for (Transform* c : audio().transform()->children())
            if (c->gameObject()->name() == name && !c->gameObject()->isDestroying()) out.push_back(c->gameObject());
        return out;
    }
    AudioSource* Source(GameObject* go) { return go->GetComponent<AudioSource>(); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, as a float product can fall just short of a
        // whole number. Seconds(4.9f) runs 294 frames and Seconds(0.15f) runs 9.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) world.Frame(1.0f / 60.0f);
    }

    GameDataWorld world{CurrentTestName()};
};

TEST_F(Cues, TwoQuickCallsPlayTwoOverlappingSounds) {
    audio().CreateAudio(AudioEnum::拉弓音效1);
    world.Frame();
    audio().CreateAudio(AudioEnum::拉弓音效1);
    world.Frame();
    auto sounds = Sounds("拉弓音效1");
    ASSERT_EQ(sounds.size(), 2u);
    for (GameObject* s : sounds) {
        EXPECT_TRUE(Source(s)->isPlaying());
        EXPECT_FALSE(Source(s)->loop());
        EXPECT_EQ(Source(s)->clip()->name(), "lagong");
    }
}

TEST_F(Cues, StoppingALoopRemovesOneOfItsSounds) {
    audio().CreateAudio(AudioEnum::拉弓音效3);
    audio().CreateAudio(AudioEnum::拉弓音效3);
    world.Frame();
    // With true as the second argument the call stops a sound instead of starting one. Two were
    // started, so one must remain.
    audio().CreateAudio(AudioEnum::拉弓音效3, true);
    world.Frame();
    auto sounds = Sounds("拉弓音效3");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(Source(sounds[0])->loop());
    EXPECT_TRUE(Source(sounds[0])->isPlaying());
    // A loop outlives the one-shots' five seconds.
    Seconds(8);
    EXPECT_EQ(Sounds("拉弓音效3").size(), 1u);
    // Two stops in one frame take both remaining sounds, not the same one twice.
    audio().CreateAudio(AudioEnum::拉弓音效3);
    audio().CreateAudio(AudioEnum::拉弓音效3, true);
    audio().CreateAudio(AudioEnum::拉弓音效3, true);
    world.Frame();
    EXPECT_TRUE(Sounds("拉弓音效3").empty());
}

TEST_F(Cues, StoppingACueThatIsNotPlayingDoesNothing) {
    audio().CreateAudio(AudioEnum::拉弓音效1);
    LogCapture log;
    audio().CreateAudio(AudioEnum::拉弓音效3, true);
    world.Frame();
    // The one child is the one-shot started above: the stop neither removed it nor added an object
    // of its own.
    EXPECT_EQ(audio().transform()->childCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Cues, AOneShotIsRemovedFiveSecondsAfterItStarted) {
    audio().CreateAudio(AudioEnum::射箭音效1);
    // 294 frames end just before the five seconds; the 9 that follow reach 303 frames, or 5.05 s,
    // just past them.
    Seconds(4.9f);
    EXPECT_EQ(Sounds("射箭音效1").size(), 1u);
    Seconds(0.15f);
    EXPECT_TRUE(Sounds("射箭音效1").empty());
}

TEST_F(Cues, MusicReplacesTheMusicPlaying) {
    audio().CreateAudio(AudioEnum::背景音乐);
    world.Frame();
    GameObject* menu = audio().BGM.get();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(Source(menu)->loop());
    audio().CreateAudio(AudioEnum::场景音乐1);
    world.Frame();
    EXPECT_TRUE(Sounds("背景音乐").empty());
    ASSERT_EQ(Sounds("场景音乐1").size(), 1u);
    // BGM must point at the new sound, not merely be set, because later volume changes and
    // replacements concern the music it holds.
    EXPECT_EQ(audio().BGM.get(), Sounds("场景音乐1")[0]);
    EXPECT_TRUE(Source(audio().BGM.get())->isPlaying());
    // Music stays; it is not a one-shot.
    Seconds(6);
    EXPECT_TRUE(audio().BGM);
}

TEST_F(Cues, TheMusicSwitchActsAtOnce) {
    world.save().SetSetting_Music(false);
    audio().CreateAudio(AudioEnum::场景音乐2);
    world.Frame();
    // The same source is watched to the end, which shows that the switch changes the volume of
    // music already playing rather than starting it anew.
    AudioSource* music = Source(audio().BGM.get());
    EXPECT_EQ(music->volume(), 0.0f);
    Seconds(1);
    EXPECT_EQ(music->volume(), 0.0f);
    world.save().SetSetting_Music(true);
    world.Frame();
    EXPECT_EQ(music->volume(), 1.0f);
    // Effects follow the sound switch, not the music one.
    world.save().SetSetting_Music(false);
    audio().CreateAudio(AudioEnum::按钮音效1);
    world.Frame();
    EXPECT_EQ(Source(Sounds("按钮音效1")[0])->volume(), 1.0f);
}

TEST_F(Cues, TheSoundSwitchIsTakenWhenAnEffectStarts) {
    world.save().SetSetting_Sound(false);
    audio().CreateAudio(AudioEnum::拉弓音效3);
    world.Frame();
    // The looping cue is used because it is still there after the switch changes. Its volume stays
    // as it was at the start, and the next effect picks up the new setting.
    AudioSource* held = Source(Sounds("拉弓音效3")[0]);
    EXPECT_EQ(held->volume(), 0.0f);
    world.save().SetSetting_Sound(true);
    world.Frame();
    EXPECT_EQ(held->volume(), 0.0f);
    audio().CreateAudio(AudioEnum::按钮音效2);
    world.Frame();
    EXPECT_EQ(Source(Sounds("按钮音效2")[0])->volume(), 1.0f);
}

TEST_F(Cues, TheSavedSwitchesHoldAcrossLaunches) {
    world.save().SetSetting_Music(false);
    world.Restart();
    audio().CreateAudio(AudioEnum::背景音乐);
    world.Frame();
    EXPECT_EQ(Source(audio().BGM.get())->volume(), 0.0f);
}

TEST_F(Cues, ADelayedCuePlaysAfterItsWait) {
    audio().CreateAudio(AudioEnum::人声_5分, false, 0.5f);
    audio().CreateAudio(AudioEnum::鼓掌音效3, false, 0.75f);
    world.Frame();
    EXPECT_TRUE(Sounds("人声_5分").empty());
    // 30 frames on top of the one above pass the 0.5 s wait but not the 0.75 s one; the 15 frames
    // after that pass the second as well.
    Seconds(0.5f);
    EXPECT_EQ(Sounds("人声_5分").size(), 1u);
    EXPECT_TRUE(Sounds("鼓掌音效3").empty());
    Seconds(0.25f);
    EXPECT_EQ(Sounds("鼓掌音效3").size(), 1u);
}

TEST_F(Cues, ACueWithoutAClipIsASilentSoundWithAnErrorLine) {
    LogCapture log;
    audio().CreateAudio(AudioEnum::人声_set2);
    world.Frame();
    EXPECT_TRUE(log.Contains("！！！未有对应音频文件：", LogLevel::Error));
    auto sounds = Sounds("人声_set2");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FALSE(Source(sounds[0])->isPlaying());
    // A sound that never played is still cleared away after the five seconds, so silent objects do
    // not pile up under the manager.
    Seconds(5.1f);
    EXPECT_TRUE(Sounds("人声_set2").empty());
}

}  // namespace
}  // namespace qf
