#include "engine/render/MeshFilter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

void MeshFilter::SetShape(const PrimitiveShape& shape) {
    shape_ = shape;
    mesh = shape_.Build();
}

void MeshFilter::Reflect(FieldVisitor& v) {
    // A built mesh is written as its description, never by name.
    if (!(v.isWriting() && !shape_.empty())) v.Field("mesh", mesh);
    PrimitiveShape s = shape_;
    v.Field("shape", s);
    if (v.isReading() && v.wasRead("shape")) SetShape(s);
}

QF_REGISTER_COMPONENT(MeshFilter);

}  // namespace qf
