/*
 * Reflect names its fields and operations, and the visitor's mode decides what that does: Visit
 * reads a field from source_, writes it into target_, notes its name, or ignores it during a call.
 * The FieldType does the conversion and gets ctx_ for references and assets. A failed field does
 * not stop the pass; messages gather in errors_, so ok() is settled only after Reflect, or after
 * FinishRead when reading. Operations pass from Method through BeginCall and ReadArguments to
 * SetResult.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/FieldContext.h"
#include <nlohmann/json.hpp>

namespace qf {
namespace {

// Listing names reads and writes nothing, so it resolves nothing either.
class ListingContext final : public FieldContext {
public:
    Json WriteObjectRef(const Object*) override { return nullptr; }
    Object* ReadObjectRef(const Json&, std::string& error) override {
        error = "a listing resolves no references";
        return nullptr;
    }
    std::shared_ptr<Asset> ReadAsset(std::type_index, const std::string&, std::string& error) override {
        error = "a listing loads no assets";
        return nullptr;
    }
};

}  // namespace

FieldVisitor::FieldVisitor(Mode mode, FieldContext* ctx) : mode_(mode), ctx_(ctx) {}
// The moves and the destructor are defined here because the unique_ptr members need Json to be a
// complete type, and the header only forward-declares it.
FieldVisitor::FieldVisitor(FieldVisitor&&) noexcept = default;
FieldVisitor& FieldVisitor::operator=(FieldVisitor&&) noexcept = default;
FieldVisitor::~FieldVisitor() = default;

FieldVisitor FieldVisitor::Reader(const Json& source, FieldContext& ctx, std::string path) {
    FieldVisitor v(Mode::Read, &ctx);
    // Only the address is kept, so the source must outlive the visitor; the same holds for the
    // target in Writer.
    v.source_ = &source;
    v.path_ = std::move(path);
    return v;
}

FieldVisitor FieldVisitor::Writer(Json& target, FieldContext& ctx, std::string onlyField) {
    FieldVisitor v(Mode::Write, &ctx);
    // Keys already in an object survive, while anything else, such as null, gives way to an empty
    // object that Visit can index by name.
    if (!target.is_object()) target = Json::object();
    v.target_ = &target;
    v.only_ = std::move(onlyField);
    return v;
}

FieldVisitor FieldVisitor::Lister() {
    // One stateless instance serves all listers, so ctx_ can be dereferenced in List mode too.
    static ListingContext none;
    return FieldVisitor(Mode::List, &none);
}

FieldVisitor FieldVisitor::Caller(std::string method, const Json& args, FieldContext& ctx) {
    FieldVisitor v(Mode::Call, &ctx);
    v.method_ = std::move(method);
    v.args_ = std::make_unique<Json>(args);
    // Allocated up front because SetResult writes through result_ without a check.
    v.result_ = std::make_unique<Json>();
    return v;
}

// These overloads erase the value to void*, so the FieldType passed along must be the one for the
// exact type of the parameter.
void FieldVisitor::Field(const char* name, bool& value) { Visit(name, &value, detail::kFieldType<bool>); }
void FieldVisitor::Field(const char* name, signed char& value) { Visit(name, &value, detail::kFieldType<signed char>); }
void FieldVisitor::Field(const char* name, unsigned char& value) { Visit(name, &value, detail::kFieldType<unsigned char>); }
void FieldVisitor::Field(const char* name, short& value) { Visit(name, &value, detail::kFieldType<short>); }
void FieldVisitor::Field(const char* name, unsigned short& value) { Visit(name, &value, detail::kFieldType<unsigned short>); }
void FieldVisitor::Field(const char* name, int& value) { Visit(name, &value, detail::kFieldType<int>); }
void FieldVisitor::Field(const char* name, unsigned int& value) { Visit(name, &value, detail::kFieldType<unsigned int>); }
void FieldVisitor::Field(const char* name, long& value) { Visit(name, &value, detail::kFieldType<long>); }
void FieldVisitor::Field(const char* name, unsigned long& value) { Visit(name, &value, detail::kFieldType<unsigned long>); }
void FieldVisitor::Field(const char* name, long long& value) { Visit(name, &value, detail::kFieldType<long long>); }
void FieldVisitor::Field(const char* name, unsigned long long& value) {
    Visit(name, &value, detail::kFieldType<unsigned long long>);
}
void FieldVisitor::Field(const char* name, float& value) { Visit(name, &value, detail::kFieldType<float>); }
void FieldVisitor::Field(const char* name, double& value) { Visit(name, &value, detail::kFieldType<double>); }
void FieldVisitor::Field(const char* name, std::string& value) { Visit(name, &value, detail::kFieldType<std::string>); }
void FieldVisitor::Field(const char* name, Vector2& value) { Visit(name, &value, detail::kFieldType<Vector2>); }
void FieldVisitor::Field(const char* name, Vector3& value) { Visit(name, &value, detail::kFieldType<Vector3>); }
void FieldVisitor::Field(const char* name, Vector4& value) { Visit(name, &value, detail::kFieldType<Vector4>); }
void FieldVisitor::Field(const char* name, Quaternion& value) { Visit(name, &value, detail::kFieldType<Quaternion>); }
void FieldVisitor::Field(const char* name, Color& value) { Visit(name, &value, detail::kFieldType<Color>); }

void FieldVisitor::Visit(const char* name, void* value, const FieldType& type) {
    switch (mode_) {
        case Mode::Read: {
            auto it = source_->find(name);
            // A missing key is no error: the field keeps the value it had before Reflect.
            if (it == source_->end()) return;
            // Recorded before the read, so a key with a bad value is reported once and not again
            // as unknown by FinishRead.
            readKeys_.insert(name);
            std::string err;
            if (!type.read(*it, value, *ctx_, err)) AddError(name, err);
            return;
        }
        case Mode::Write:
            // Must come before operator[], which inserts the key: with only_ "speed", a field
            // "target" returns here and leaves no entry.
            if (!only_.empty() && only_ != name) return;
            type.write(value, (*target_)[name], *ctx_);
            return;
        case Mode::List:
            fieldNames_.push_back(name);
            return;
        case Mode::Call:
            return;
    }
}

bool FieldVisitor::BeginCall(const char* name) {
    if (mode_ == Mode::List) {
        methodNames_.push_back(name);
        return false;
    }
    // Since called_ stays set, a second operation registered under the same name is passed over,
    // even if the first failed on its arguments.
    return mode_ == Mode::Call && !called_ && method_ == name;
}

bool FieldVisitor::ReadArguments(const char* name, const FieldType* const* types, void* const* values, size_t count) {
    // Set before the checks, so called() means the operation was found, not that it ran.
    called_ = true;
    // The count must match exactly, and an operation without arguments still needs an empty array.
    if (!args_->is_array() || args_->size() != count) {
        AddError(name, "expects " + std::to_string(count) + " argument(s)");
        return false;
    }
    std::string err;
    for (size_t i = 0; i < count; ++i) {
        if (!types[i]->read((*args_)[i], values[i], *ctx_, err)) {
            // Indexes count from zero: a bad second argument of "Move" is reported as "Move
            // argument 1", and the later ones are not read.
            AddError(std::string(name) + " argument " + std::to_string(i), err);
            return false;
        }
    }
    return true;
}

void FieldVisitor::SetResult(const FieldType* type, const void* value) {
    if (type) type->write(value, *result_, *ctx_);
    else *result_ = nullptr;
}

const Json& FieldVisitor::result() const {
    // Reader, Writer and Lister leave result_ empty; the static null gives them something lasting
    // to refer to.
    static const Json none;
    return result_ ? *result_ : none;
}

void FieldVisitor::AddError(const std::string& where, const std::string& message) {
    errors_.push_back(path_ + detail::Nest("/" + where, message));
}

void FieldVisitor::FinishRead() {
    // Only object iterators have a key(); on an array's iterator it would throw.
    if (mode_ != Mode::Read || !source_->is_object()) return;
    for (auto it = source_->begin(); it != source_->end(); ++it)
        if (!readKeys_.count(it.key())) AddError(it.key(), "unknown field");
}

}  // namespace qf
