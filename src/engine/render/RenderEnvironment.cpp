/*
 * Copies a component's sky, ambient light and fog into the static RenderSettings, when it is
 * enabled or when Apply is called. Settings are shared by all scenes, so the component applied
 * last decides them.
 */
#include "engine/render/RenderEnvironment.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

namespace qf {

void RenderEnvironment::Reflect(FieldVisitor& v) {
    v.Field("skybox", skybox);
    v.Field("ambientLight", ambientLight);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogStartDistance", fogStartDistance);
    v.Field("fogEndDistance", fogEndDistance);
    v.Method("Apply", this, &RenderEnvironment::Apply);
}

// This is a copy: a field changed later reaches the settings only at the next Apply. The skybox
// material is shared, and a null one clears the sky.
void RenderEnvironment::Apply() {
    RenderSettings::skybox = skybox;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
}

QF_REGISTER_COMPONENT(RenderEnvironment);

}  // namespace qf
