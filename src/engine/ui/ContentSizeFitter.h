#pragma once
// Sizes its own rect to what it holds: the preferred size of the layout group on the same object,
// else of its text, else its image's sprite. A scroll view's content usually carries one.
#include "engine/core/Component.h"

namespace qf {

class ContentSizeFitter : public Component {
    QF_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    void Reflect(FieldVisitor& v) override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
