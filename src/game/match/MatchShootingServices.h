#pragma once
// The game's answers to what the bow rig and the arrows ask of the floors above them
// (ShootingServices): the match controller, the PVE HUD and the UI root.
#include "game/shooting/ShootingServices.h"

namespace qf {

class MatchShootingServices : public ShootingServices {
public:
    void SetTargetListPause() override;
    void SetTargetListPlay() override;
    void SetLayer(GameObject& object, int layer) override;
    void SetMatchCamerasEnabled(bool enabled) override;
    const StageData* NowStage() override;
    bool PveHud(int& nowArrows, float& gameTime) override;
    // The player's score goes to the PVE HUD in a PVE match; the duel has no HUD to take a score.
    void ReportPlayerScore(int score) override;
    void ReportAiScore(int score) override;
    bool IsEdit() override;
    bool NoBowInertia() override;
    bool NoWind() override;
    void Flash(Arrow& arrow) override;
};

}  // namespace qf
