#pragma once
// The small 3D preview of an equipment item (the locker and the reward panels): a camera of its
// own draws the item's model, lit by the camera's own lamp, into a render texture that the RawImage
// on this object shows. Set3DBow puts a model on show, laid out for its kind, and turns it on a
// turntable that breathes in and out.
//
// The camera (CameraFor3DBow, authored inside the panel) leaves the UI when this wakes: it stands
// at a spot of its own far below the world, so that neither the world's cameras nor another
// preview see its model, and it draws only while this component is enabled in an active panel.
// The render texture has the image's size in screen pixels (so the picture is sharp and never
// stretched) and follows it when the screen changes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/equipment/EquipmentType.h"
#include <memory>
#include <string>

namespace qf {

class Camera;
class RawImage;
class Texture;

class RawImageFor3DBow : public Component {
    QF_COMPONENT(RawImageFor3DBow)
public:
    static constexpr int kPreviewLayer = 12;  // what the preview cameras draw, and nothing else does

    Ref<Camera> CameraFor3DBow;  // the preview camera
    std::string NowBowNumber;    // mesh name of the model on show
    Ref<GameObject> Ga_Bow;      // holder of the model copies

    // Shows the model named `equipment_Name`, laid out for its kind; the same name again changes
    // nothing. A name without a model leaves the preview empty, with an error line.
    void Set3DBow(const std::string& equipment_Name, EquipmentType _type);

    // The texture the camera draws into (nullptr before the first frame).
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // The image's size in screen pixels (at least 1 x 1).
    Vector2 PixelSize() const;
    void Pulse(int step);

    std::shared_ptr<Texture> texture_;
};

}  // namespace qf
