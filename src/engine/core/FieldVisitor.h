#pragma once
// One visitor serves loading, saving, the driver's get/set/call and debug dumps. A component lists
// its serialized fields and callable operations once:
//
//     void Reflect(FieldVisitor& v) override {
//         v.Field("speed", speed);
//         v.Field("target", target);            // Ref<GameObject>: a path in the same file
//         v.Method("Reset", this, &Mover::Reset);
//     }
//
// Field types are those with a FieldCodec (see FieldCodec.h): bool, integers, float, double,
// std::string, Vector2/3/4, Quaternion and Color without templates; enums (as integers),
// std::optional<T> (null for none), std::vector<T>, std::map<std::string|int, T>, plain records
// with their own `void Reflect(FieldVisitor&)`, Ref<T> to scene objects and components,
// std::shared_ptr<T> to named assets, and the game's own codecs, through one small template each.
// The JSON itself is handled in FieldVisitor.cpp and FieldCodecs.cpp.
#include "engine/core/FieldCodec.h"
#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace qf {

class FieldVisitor {
public:
    enum class Mode { Read, Write, List, Call };

    // Reads the keys present in `source` (a JSON object) into the fields.
    static FieldVisitor Reader(const Json& source, FieldContext& ctx, std::string path = "");
    // Writes every field (or only `onlyField`) into `target`.
    static FieldVisitor Writer(Json& target, FieldContext& ctx, std::string onlyField = "");
    static FieldVisitor Lister();
    static FieldVisitor Caller(std::string method, const Json& args, FieldContext& ctx);

    FieldVisitor(FieldVisitor&&) noexcept;
    FieldVisitor& operator=(FieldVisitor&&) noexcept;
    ~FieldVisitor();

    Mode mode() const { return mode_; }
    bool isReading() const { return mode_ == Mode::Read; }
    bool isWriting() const { return mode_ == Mode::Write; }
    bool wasRead(const char* name) const { return readKeys_.count(name) > 0; }
    // Marks a key of the source as handled elsewhere, so FinishRead does not report it.
    void Claim(const char* key) { readKeys_.insert(key); }

    void Field(const char* name, bool& value);
    void Field(const char* name, signed char& value);
    void Field(const char* name, unsigned char& value);
    void Field(const char* name, short& value);
    void Field(const char* name, unsigned short& value);
    void Field(const char* name, int& value);
    void Field(const char* name, unsigned int& value);
    void Field(const char* name, long& value);
    void Field(const char* name, unsigned long& value);
    void Field(const char* name, long long& value);
    void Field(const char* name, unsigned long long& value);
    void Field(const char* name, float& value);
    void Field(const char* name, double& value);
    void Field(const char* name, std::string& value);
    void Field(const char* name, Vector2& value);
    void Field(const char* name, Vector3& value);
    void Field(const char* name, Vector4& value);
    void Field(const char* name, Quaternion& value);
    void Field(const char* name, Color& value);
    // Enums, lists, maps, records, references, assets and the game's own codecs.
    template <class T>
    void Field(const char* name, T& value) { Visit(name, &value, detail::kFieldType<T>); }

    template <class C, class R, class... A>
    void Method(const char* name, C* self, R (C::*fn)(A...));
    template <class C, class R, class... A>
    void Method(const char* name, C* self, R (C::*fn)(A...) const);

    // After Reflect in Read mode: keys of the source that no field claimed are reported.
    void FinishRead();

    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    void AddError(const std::string& where, const std::string& message);

    // List mode results.
    const std::vector<std::string>& fieldNames() const { return fieldNames_; }
    const std::vector<std::string>& methodNames() const { return methodNames_; }
    // Call mode results.
    bool called() const { return called_; }
    // The operation's result (JSON null before a call and for operations without one).
    const Json& result() const;

    FieldContext& context() const { return *ctx_; }
    const std::string& path() const { return path_; }

private:
    FieldVisitor(Mode mode, FieldContext* ctx);
    void Visit(const char* name, void* value, const FieldType& type);
    // List mode: notes the operation. Call mode: true for the operation asked for, once.
    bool BeginCall(const char* name);
    // Reads the call's arguments into `values`; false (and an error) when they do not fit.
    bool ReadArguments(const char* name, const FieldType* const* types, void* const* values, size_t count);
    // `type` nullptr: an operation without a result.
    void SetResult(const FieldType* type, const void* value);
    template <class R, class Fn, class... A, size_t... I>
    void Invoke(const char* name, const Fn& fn, std::index_sequence<I...>);

    Mode mode_;
    FieldContext* ctx_;
    const Json* source_ = nullptr;
    Json* target_ = nullptr;
    std::string path_;
    std::string only_;
    std::set<std::string> readKeys_;
    std::vector<std::string> errors_;
    std::vector<std::string> fieldNames_;
    std::vector<std::string> methodNames_;
    std::string method_;
    std::unique_ptr<Json> args_;  // a copy: callers often pass a temporary
    bool called_ = false;
    std::unique_ptr<Json> result_;
};

template <class R, class Fn, class... A, size_t... I>
void FieldVisitor::Invoke(const char* name, const Fn& fn, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> values{};
    const std::array<const FieldType*, sizeof...(A)> types{&detail::kFieldType<std::decay_t<A>>...};
    const std::array<void*, sizeof...(A)> slots{static_cast<void*>(&std::get<I>(values))...};
    if (!ReadArguments(name, types.data(), slots.data(), sizeof...(A))) return;
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(values)...);
        SetResult(nullptr, nullptr);
    } else {
        const std::decay_t<R>& result = fn(std::get<I>(values)...);
        SetResult(&detail::kFieldType<std::decay_t<R>>, &result);
    }
}

template <class C, class R, class... A>
void FieldVisitor::Method(const char* name, C* self, R (C::*fn)(A...)) {
    if (!BeginCall(name)) return;
    auto call = [self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); };
    Invoke<R, decltype(call), A...>(name, call, std::index_sequence_for<A...>{});
}

template <class C, class R, class... A>
void FieldVisitor::Method(const char* name, C* self, R (C::*fn)(A...) const) {
    if (!BeginCall(name)) return;
    auto call = [self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); };
    Invoke<R, decltype(call), A...>(name, call, std::index_sequence_for<A...>{});
}

}  // namespace qf
