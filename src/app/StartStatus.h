#pragma once
// The start scene's status object: counts frames and taps and logs the input it sees, so that a
// driver script can watch every step have an effect.
#include "Spinner.h"
#include "engine/core/Component.h"
#include <string>

namespace qf {

class StartStatus : public Component {
    QF_COMPONENT(StartStatus)
public:
    std::string message;
    int frames = 0;
    int taps = 0;
    Ref<Spinner> spinner;

    void Reset();
    // The spinner's turn about Y in degrees, [0, 360); -1 without a spinner.
    float SpinnerAngle() const;
    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace qf
