#pragma once
// The demo's overlay: the drop button lets a burst of boxes fall (with a click sound), and the
// label says what the mouse is over: a shape of the scene, a widget of the overlay, or nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

namespace qf {

class AudioSource;
class BoxBurst;
class Button;
class DemoPointer;
class Text;

class DemoHud : public Component {
    QF_COMPONENT(DemoHud)
public:
    Ref<DemoPointer> pointer;
    Ref<BoxBurst> burst;
    Ref<Button> dropButton;
    Ref<Text> label;
    Ref<AudioSource> clickSound;
    std::string prefix = "Over: ";
    std::string nothing = "nothing";

    // What the label shows for the pointer's place now.
    std::string Describe() const;
    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void DropClicked();
    Ref<GameObject> shown_;  // what the label names now
    bool shownAny_ = false;
};

}  // namespace qf
