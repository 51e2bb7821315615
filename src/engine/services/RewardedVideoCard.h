#pragma once
// The sponsored-break card of the desktop's rewarded videos: a full-screen canvas above everything
// with a title, a countdown on real time (the game's time scale does not stop it) and a close
// button. It reports the video's events to the rewarded-video listeners as it goes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedVideo.h"

namespace qf {

class GameObject;
class Scene;
class Text;

class RewardedVideoCard : public Component {
    QF_COMPONENT(RewardedVideoCard)
public:
    static constexpr int kSortingOrder = 32000;

    // Builds the card in `scene`; the break lasts `seconds` of real time.
    static RewardedVideoCard* Show(Scene& scene, float seconds, const RewardedVideoPlacement& placement);

    float secondsLeft = 0;
    bool rewarded = false;
    RewardedVideoPlacement placement;
    Ref<Text> countdown;

    // The close button: the video closes and the card goes.
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown();
    bool opened_ = false;
    bool closed_ = false;
};

}  // namespace qf
