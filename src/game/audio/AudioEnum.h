#pragma once
// Every sound of the game is a cue: a member of AudioEnum, played through
// AudioManager::_inst->CreateAudio. Each cue has a clip name (the clip asset in assets/audio) and a
// kind: music (looping; one at a time, replaced by the next), a looping effect (kept until stopped
// by name) or a one-shot effect (removed after 5 s). Cues 92 to 94, and any value outside 0 to 96,
// have no clip.
#include <cstdint>
#include <string>

namespace qf {

enum class AudioEnum : int32_t {
    背景音乐 = 0,  // menu background music
    场景音乐1,     // match music 1 to 5
    场景音乐2,
    场景音乐3,
    场景音乐4,
    场景音乐5,
    下雨场景音乐,  // rain scene music
    小风,          // light wind
    大风,          // strong wind
    按钮音效1,     // button sounds 1 to 6 (3 back, 4 equip bow, 5 equip arrow)
    按钮音效2,
    按钮音效3,
    按钮音效4,
    按钮音效5,
    按钮音效6,
    购买音效,      // buying
    匹配过程音效,  // opponent search in progress
    匹配成功音效,  // opponent found
    进入游戏音效,  // entering the match
    金币入池音效,  // coins into the pot
    获得金币音效,  // coins received
    拉弓音效1,     // draw starts
    拉弓音效2,     // string at full draw
    拉弓音效3,     // holding the draw (the one looping effect)
    射箭音效1,     // shot sounds 1 to 3
    射箭音效2,
    射箭音效3,
    中靶音效1,     // target hit sounds 1 to 10
    中靶音效2,
    中靶音效3,
    中靶音效4,
    中靶音效5,
    中靶音效6,
    中靶音效7,
    中靶音效8,
    中靶音效9,
    中靶音效10,
    射中盘子的音效,  // plate hit
    射中水果的音效,  // fruit hit
    射中木板的音效,  // wooden board hit
    射中酒瓶的音效,  // bottle hit
    射中兔子音效,    // rabbit hit
    射中鹿音效,      // deer hit
    射中狮子音效,    // lion hit
    射中老鹰音效,    // eagle hit
    射中熊音效,      // bear hit
    射中犀牛音效,    // rhino hit
    结算物品1音效,   // result items 1 to 3
    结算物品2音效,
    结算物品3音效,
    胜利音效,        // victory
    失败音效,        // defeat
    平局音效,        // draw (tie)
    铜牌成绩,        // bronze result
    银牌成绩,        // silver result
    金牌成绩,        // gold result
    挑战模式结算达到奖牌分数,  // challenge result reaches a medal score
    关卡结束音效,    // stage over
    过关成功音效,    // stage cleared
    过关失败音效,    // stage failed
    鼓掌音效1,       // applause 1 (loudest) to 4 (lightest)
    鼓掌音效2,
    鼓掌音效3,
    鼓掌音效4,
    升级音效,        // upgrade
    提示购买箭支音效,  // prompt to get more arrows
    人声_1分,        // voice: n points, n = value - 65
    人声_2分,
    人声_3分,
    人声_4分,
    人声_5分,
    人声_6分,
    人声_7分,
    人声_8分,
    人声_9分,
    人声_10分,
    人声_11分,
    人声_12分,
    人声_13分,
    人声_14分,
    人声_15分,
    人声_great,
    人声_perfect,
    人声_fantastic,
    人声_wonderful,
    人声_unbelievable,
    人声_win,
    人声_lose,
    人声_ready,
    人声_go,
    人声_finish,
    人声_draw,
    人声_set1,  // the three "set" voices have no clip
    人声_set2,
    人声_set3,
    人声_timeUp,
    新关卡解锁,  // new stage unlocked
};

inline constexpr int kAudioEnumCount = 97;

enum class AudioKind {
    OneShot,     // removed 5 s after it starts
    Loop,        // a looping effect, kept until a stop of the same cue
    Music,       // looping; replaces the music playing
};

struct AudioCue {
    const char* name;  // the member's name, "拉弓音效3"; "" outside the enumeration
    const char* clip;  // the clip asset's name; "" for the cues without a clip
    AudioKind kind;
};

// The cue of any value; values outside 0 to 96 have no name or clip and are one-shots.
AudioCue AudioCueOf(AudioEnum audioEnum);
// The name of a cue's sound objects: the member's name, or the value in decimal outside the
// enumeration.
std::string AudioCueName(AudioEnum audioEnum);

}  // namespace qf
