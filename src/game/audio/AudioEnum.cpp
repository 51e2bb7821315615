/*
 * Maps each AudioEnum value to a cue made of a name, a clip name and a kind, by using the value as
 * an index into one constant table. The order of the rows is therefore the contract with the enum:
 * a row inserted or removed in the middle shifts the meaning of every later value, and the
 * trailing number on each row is there to check against. AudioCueOf does the lookup and its range
 * check, and AudioCueName builds on it to get printable text.
 */
#include "game/audio/AudioEnum.h"

namespace qf {

namespace {

// value, member name, clip name, kind
constexpr AudioCue kCues[kAudioEnumCount] = {
    {"背景音乐", "BGM_LOBBY", AudioKind::Music},  // 0
    {"场景音乐1", "Archery", AudioKind::Music},  // 1
    {"场景音乐2", "xuedi", AudioKind::Music},  // 2
    {"场景音乐3", "xiaxue", AudioKind::Music},  // 3
    {"场景音乐4", "yewan", AudioKind::Music},  // 4
    {"场景音乐5", "lundun", AudioKind::Music},  // 5
    {"下雨场景音乐", "xiayu", AudioKind::Music},  // 6
    {"小风", "xiaofeng", AudioKind::OneShot},  // 7
    {"大风", "dafeng", AudioKind::OneShot},  // 8
    {"按钮音效1", "anniu", AudioKind::OneShot},  // 9
    {"按钮音效2", "anniu2", AudioKind::OneShot},  // 10
    {"按钮音效3", "fanhui", AudioKind::OneShot},  // 11
    {"按钮音效4", "zhuangbeigong", AudioKind::OneShot},  // 12
    {"按钮音效5", "zhuangbeijian", AudioKind::OneShot},  // 13
    {"按钮音效6", "keraosihaier", AudioKind::OneShot},  // 14
    {"购买音效", "goumai", AudioKind::OneShot},  // 15
    {"匹配过程音效", "xunzhao", AudioKind::OneShot},  // 16
    {"匹配成功音效", "zhaowanle", AudioKind::OneShot},  // 17
    {"进入游戏音效", "jinru", AudioKind::OneShot},  // 18
    {"金币入池音效", "dedaojinbi", AudioKind::OneShot},  // 19
    {"获得金币音效", "dedaojinbi", AudioKind::OneShot},  // 20
    {"拉弓音效1", "lagong", AudioKind::OneShot},  // 21
    {"拉弓音效2", "lamangong", AudioKind::OneShot},  // 22
    {"拉弓音效3", "chixulagong", AudioKind::Loop},  // 23
    {"射箭音效1", "shejian", AudioKind::OneShot},  // 24
    {"射箭音效2", "manshe1", AudioKind::OneShot},  // 25
    {"射箭音效3", "manshe2", AudioKind::OneShot},  // 26
    {"中靶音效1", "qingqingde", AudioKind::OneShot},  // 27
    {"中靶音效2", "qingqingde", AudioKind::OneShot},  // 28
    {"中靶音效3", "qingqingde", AudioKind::OneShot},  // 29
    {"中靶音效4", "qingqingde", AudioKind::OneShot},  // 30
    {"中靶音效5", "qingqingde", AudioKind::OneShot},  // 31
    {"中靶音效6", "zhongzhongde", AudioKind::OneShot},  // 32
    {"中靶音效7", "zhongzhongde", AudioKind::OneShot},  // 33
    {"中靶音效8", "zhongzhongde", AudioKind::OneShot},  // 34
    {"中靶音效9", "zhongzhongde", AudioKind::OneShot},  // 35
    {"中靶音效10", "shezhongjian", AudioKind::OneShot},  // 36
    {"射中盘子的音效", "shepanzi", AudioKind::OneShot},  // 37
    {"射中水果的音效", "sheshuiguo", AudioKind::OneShot},  // 38
    {"射中木板的音效", "shemuban", AudioKind::OneShot},  // 39
    {"射中酒瓶的音效", "shejiuping", AudioKind::OneShot},  // 40
    {"射中兔子音效", "tuzi", AudioKind::OneShot},  // 41
    {"射中鹿音效", "lu", AudioKind::OneShot},  // 42
    {"射中狮子音效", "shizi", AudioKind::OneShot},  // 43
    {"射中老鹰音效", "laoying", AudioKind::OneShot},  // 44
    {"射中熊音效", "shexiong", AudioKind::OneShot},  // 45
    {"射中犀牛音效", "xiniu", AudioKind::OneShot},  // 46
    {"结算物品1音效", "tongpai", AudioKind::OneShot},  // 47
    {"结算物品2音效", "yinpai", AudioKind::OneShot},  // 48
    {"结算物品3音效", "jinpai", AudioKind::OneShot},  // 49
    {"胜利音效", "yingle", AudioKind::OneShot},  // 50
    {"失败音效", "shule", AudioKind::OneShot},  // 51
    {"平局音效", "pingju", AudioKind::OneShot},  // 52
    {"铜牌成绩", "detongpai", AudioKind::OneShot},  // 53
    {"银牌成绩", "deyinpai", AudioKind::OneShot},  // 54
    {"金牌成绩", "dejinpai", AudioKind::OneShot},  // 55
    {"挑战模式结算达到奖牌分数", "dejiangpai", AudioKind::OneShot},  // 56
    {"关卡结束音效", "tiaozhanwanle", AudioKind::OneShot},  // 57
    {"过关成功音效", "chenggongguoguan", AudioKind::OneShot},  // 58
    {"过关失败音效", "guoguanshibai", AudioKind::OneShot},  // 59
    {"鼓掌音效1", "gudazhang", AudioKind::OneShot},  // 60
    {"鼓掌音效2", "guzhongzhang", AudioKind::OneShot},  // 61
    {"鼓掌音效3", "guzhongdengzhang", AudioKind::OneShot},  // 62
    {"鼓掌音效4", "guxiaozhang", AudioKind::OneShot},  // 63
    {"升级音效", "shengji", AudioKind::OneShot},  // 64
    {"提示购买箭支音效", "maijian", AudioKind::OneShot},  // 65
    {"人声_1分", "1", AudioKind::OneShot},  // 66
    {"人声_2分", "2", AudioKind::OneShot},  // 67
    {"人声_3分", "3", AudioKind::OneShot},  // 68
    {"人声_4分", "4", AudioKind::OneShot},  // 69
    {"人声_5分", "5", AudioKind::OneShot},  // 70
    {"人声_6分", "6", AudioKind::OneShot},  // 71
    {"人声_7分", "7", AudioKind::OneShot},  // 72
    {"人声_8分", "8", AudioKind::OneShot},  // 73
    {"人声_9分", "9", AudioKind::OneShot},  // 74
    {"人声_10分", "10", AudioKind::OneShot},  // 75
    {"人声_11分", "11", AudioKind::OneShot},  // 76
    {"人声_12分", "12", AudioKind::OneShot},  // 77
    {"人声_13分", "13", AudioKind::OneShot},  // 78
    {"人声_14分", "14", AudioKind::OneShot},  // 79
    {"人声_15分", "15", AudioKind::OneShot},  // 80
    {"人声_great", "hao1", AudioKind::OneShot},  // 81
    {"人声_perfect", "hao2", AudioKind::OneShot},  // 82
    {"人声_fantastic", "hao3", AudioKind::OneShot},  // 83
    {"人声_wonderful", "hao4", AudioKind::OneShot},  // 84
    {"人声_unbelievable", "hao5", AudioKind::OneShot},  // 85
    {"人声_win", "niyinglea", AudioKind::OneShot},  // 86
    {"人声_lose", "nishuleya", AudioKind::OneShot},  // 87
    {"人声_ready", "zhunbeia", AudioKind::OneShot},  // 88
    {"人声_go", "kaishi", AudioKind::OneShot},  // 89
    {"人声_finish", "bisaiwan", AudioKind::OneShot},  // 90
    {"人声_draw", "pingjulea", AudioKind::OneShot},  // 91
    {"人声_set1", "", AudioKind::OneShot},  // 92
    {"人声_set2", "", AudioKind::OneShot},  // 93
    {"人声_set3", "", AudioKind::OneShot},  // 94
    {"人声_timeUp", "shijiandaole", AudioKind::OneShot},  // 95
    {"新关卡解锁", "jiesuoguanqia", AudioKind::OneShot},  // 96
};

}  // namespace

// Returns the cue by value. The name it carries points at a string literal, which lives as long as
// the program, so a caller can keep the cue without owning anything. Value 23, for example, gives
// the row with clip "chixulagong", the one row of kind Loop, while values 0 to 6 give Music.
// Different values may share a clip, as 19 and 20 do with "dedaojinbi", so a clip name does not
// lead back to a single value.
AudioCue AudioCueOf(AudioEnum audioEnum) {
    // An enum variable can hold a number that no row stands for, for instance after a cast from
    // stored data, so the value is checked as a plain int before it is used as an index.
    const int value = static_cast<int>(audioEnum);
    // Both ends are tested: a negative value would read before the table, and kAudioEnumCount
    // itself is already one past the last element.
    if (value >= 0 && value < kAudioEnumCount) return kCues[value];
    // Out-of-range input gets a OneShot cue instead of an error, so a caller that must tell it
    // from a real row has to check the value itself.
    return {"", "", AudioKind::OneShot};
}

// Goes through AudioCueOf rather than the table, so out-of-range values are handled there and need
// no second check. The result is a fresh string that the caller owns.
std::string AudioCueName(AudioEnum audioEnum) {
    const AudioCue cue = AudioCueOf(audioEnum);
    // Reads the first character of the name: a terminator there means there is no text to show,
    // and the enum's number is written in decimal instead. The name pointer must not be null,
    // since it is dereferenced without a test.
    return *cue.name ? std::string(cue.name) : std::to_string(static_cast<int>(audioEnum));
}

}  // namespace qf
