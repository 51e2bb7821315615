#pragma once
// The player's profile in memory: one record, created by SaveManager::LoadData and owned by it.
// Every change goes through SaveManager or the two counters below, which write their keys at once.
#include "engine/core/Clock.h"
#include "game/data/ProfileTime.h"
#include <map>
#include <string>
#include <vector>

namespace qf {

class FieldVisitor;

struct PlayerData {
    std::string PlayerName;
    int PlayerMoney = 0;    // coins
    int PlayerDiamond = 0;
    int Face = 1;           // avatar number from 1; 5 is the picture from the gallery
    int NowChooseBow = 1;   // equipment IDs in use
    int NowChooseArrow = 1001;
    int NowChooseAim = 2001;
    std::vector<int> UnlockEquipmentList;   // owned for good, in the order gained
    std::map<int, int> TimeEquipmentData;   // time-limited equipment: ID -> seconds of match time left
    int TimeEquipmentBowBefore = 0;  // the bow in use before the trial bow came; 0 for none
    std::map<int, int> ChallengeMissionData;  // mission number -> best stars
    int nowHP = 0;          // energy; change it through NowHP(value)
    int nowLuckCount = 0;   // luck-wheel spins; change it through NowLuckCount(value)
    std::string StrHPRecoveTime;      // empty exactly when no energy recovery runs
    DateTime DateTimeHPRecoveTime = kUnsetDateTime;  // start of the running energy interval
    std::string StrLuckRecoveTime;    // empty exactly when no spin recovery runs
    DateTime DateTimeLuckRecoveTime = kUnsetDateTime;
    DateTime DateTimeSubActiveRecoveTime = kUnsetDateTime;  // last daily supply claim
    bool IsSignIn = false;  // today's sign-in is taken, or all seven are
    int SignInDayCount = 0;
    std::string SignInDayDateTime;

    int NowHP() const { return nowHP; }
    // Adds `value` (negative to spend; the total stops at the ends of the int range) and starts or
    // stops the energy recovery.
    void NowHP(long long value);
    int NowLuckCount() const { return nowLuckCount; }
    // Adds `value`, capped at Basic_LuckCount + 1; spending the last spin starts the recovery,
    // gaining one stops it.
    void NowLuckCount(long long value);
    // Seconds until the daily supply claim comes back; 0 or less means it is available.
    int GetSubActiveSecond() const;

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
