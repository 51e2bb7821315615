/*
 * Builds visitors for reading, writing, listing or calling, each factory filling only the members
 * its mode uses. A visitor keeps pointers to the JSON and the context it is given, so both must
 * outlive it. FinishRead belongs after the fields have been read, since it reports each source key
 * not yet in readKeys_.
 */
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace qf {

std::shared_ptr<Asset> FieldContext::ReadAsset(std::type_index type, const std::string& name, std::string& error) {
    return Resources::Load(type, name, error);
}

FieldVisitor FieldVisitor::Reader(const Json& source, FieldContext& ctx, std::string path) {
    FieldVisitor v(Mode::Read, &ctx);
    v.source_ = &source;
    v.path_ = std::move(path);
    return v;
}

FieldVisitor FieldVisitor::Writer(Json& target, FieldContext& ctx, std::string onlyField) {
    FieldVisitor v(Mode::Write, &ctx);
    if (!target.is_object()) target = Json::object();
    v.target_ = &target;
    v.only_ = std::move(onlyField);
    return v;
}

FieldVisitor FieldVisitor::Lister() {
    // Static because the returned visitor still points at it after this call.
    static NullFieldContext none;
    return FieldVisitor(Mode::List, &none);
}

FieldVisitor FieldVisitor::Caller(std::string method, const Json& args, FieldContext& ctx) {
    FieldVisitor v(Mode::Call, &ctx);
    v.method_ = std::move(method);
    v.args_ = &args;
    return v;
}

void FieldVisitor::AddError(const std::string& where, const std::string& message) {
    errors_.push_back(path_ + "/" + where + ": " + message);
}

void FieldVisitor::FinishRead() {
    if (mode_ != Mode::Read || !source_->is_object()) return;
    for (auto it = source_->begin(); it != source_->end(); ++it)
        if (!readKeys_.count(it.key())) AddError(it.key(), "unknown field");
}

namespace detail {
Object* ComponentOf(Object* o, bool (*isT)(Object*)) {
    if (isT(o)) return o;
    // A GameObject stands for its first component that passes isT, in component order.
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        for (const auto& c : go->components())
            if (isT(c.get())) return c.get();
    }
    return nullptr;
}
}  // namespace detail

}  // namespace qf
