/*
 * Keeps a renderer in RenderRegistry while it is enabled; the destructor removes it too, so no
 * dangling pointer stays behind, and removing twice is harmless.
 */
#include "engine/render/RendererComponent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/RenderRegistry.h"

namespace qf {

RendererComponent::~RendererComponent() { RenderRegistry::Remove(this); }

void RendererComponent::ReflectRenderer(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

void RendererComponent::OnEnable() { RenderRegistry::Add(this); }
void RendererComponent::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace qf
