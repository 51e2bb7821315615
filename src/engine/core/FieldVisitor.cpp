#include "engine/core/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace qf {

std::shared_ptr<Asset> FieldContext::ReadAsset(std::type_index type, const std::string& name, std::string& error) {
    return Resources::Load(type, name, error);
}

Json FieldContext::WriteAsset(const std::shared_ptr<Asset>& asset) {
    return asset ? Json(asset->name()) : Json(nullptr);
}

std::shared_ptr<Asset> FieldContext::ReadAssetValue(std::type_index type, const Json& value, std::string& error) {
    if (!value.is_string()) {
        error = "expected an asset name";
        return nullptr;
    }
    return ReadAsset(type, value.get<std::string>(), error);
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
    static NullFieldContext none;
    return FieldVisitor(Mode::List, &none);
}

FieldVisitor FieldVisitor::Caller(std::string method, const Json& args, FieldContext& ctx) {
    FieldVisitor v(Mode::Call, &ctx);
    v.method_ = std::move(method);
    v.args_ = args;
    return v;
}

void FieldVisitor::AddError(const std::string& where, const std::string& message) {
    errors_.push_back(path_ + detail::Nest("/" + where, message));
}

void FieldVisitor::FinishRead() {
    if (mode_ != Mode::Read || !source_->is_object()) return;
    for (auto it = source_->begin(); it != source_->end(); ++it)
        if (!readKeys_.count(it.key())) AddError(it.key(), "unknown field");
}

namespace detail {
Object* ComponentOf(Object* o, bool (*isT)(Object*)) {
    if (isT(o)) return o;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        for (const auto& c : go->components())
            if (isT(c.get())) return c.get();
    }
    return nullptr;
}
}  // namespace detail

}  // namespace qf
