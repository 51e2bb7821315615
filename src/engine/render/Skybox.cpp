/*
 * Exposes the camera's sky material to field visitors and registers the component.
 */
#include "engine/render/Skybox.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

namespace qf {

void Skybox::Reflect(FieldVisitor& v) { v.Field("material", material); }

QF_REGISTER_COMPONENT(Skybox);

}  // namespace qf
