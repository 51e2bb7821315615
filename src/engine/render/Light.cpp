/*
 * Enabled lights add themselves to RenderRegistry, and both lookups scan that list for the first
 * directional light that fits.
 */
#include "engine/render/Light.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace qf {

Light::~Light() { RenderRegistry::Remove(this); }

void Light::Reflect(FieldVisitor& v) {
    v.Field("lightType", type);  // "type" names the component in scene files
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("ownCamera", ownCamera);
}

void Light::OnEnable() { RenderRegistry::Add(this); }
void Light::OnDisable() { RenderRegistry::Remove(this); }

Light* Light::main() {
    // Registry order decides between several suns; intensity plays no part.
    for (Light* l : RenderRegistry::lights())
        if (l->type == LightType::Directional && !l->ownCamera) return l;
    return nullptr;
}

// A lamp owned by the camera wins even if a sun is listed earlier. Without either, the result is
// nullptr.
Light* Light::ForCamera(const Camera& camera) {
    for (Light* l : RenderRegistry::lights())
        if (l->type == LightType::Directional && l->ownCamera.get() == &camera) return l;
    return main();
}

QF_REGISTER_COMPONENT(Light);

}  // namespace qf
