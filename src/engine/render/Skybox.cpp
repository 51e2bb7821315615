#include "engine/render/Skybox.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Material.h"

namespace qf {

void Skybox::Reflect(FieldVisitor& v) { v.Field("material", material); }

QF_REGISTER_COMPONENT(Skybox);

}  // namespace qf
