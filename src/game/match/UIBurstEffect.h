#pragma once
// A UI effect of small pictures flying out from its centre and fading (sparkles around a result
// star, coins). The directions are spread evenly with a fixed jitter, so the effect draws nothing
// from the game's random generator. With `loop` a new burst starts every `interval` seconds.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include <memory>

namespace qf {

class Sprite;

class UIBurstEffect : public Component {
    QF_COMPONENT(UIBurstEffect)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int count = 10;
    float distance = 180;
    float duration = 0.8f;
    Vector2 size{36, 36};
    float spin = 180;  // degrees each piece turns over its flight
    bool loop = false;
    float interval = 1.2f;

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void Burst();
    int bursts_ = 0;
};

}  // namespace qf
