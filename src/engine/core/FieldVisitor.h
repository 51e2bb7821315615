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
// Supported field types: bool, integers, float, double, std::string, enums (as integers),
// Vector2/3/4, Quaternion, Color, std::vector<T>, std::map<std::string|int, T>, plain records with
// their own `void Reflect(FieldVisitor&)`, Ref<T> to scene objects and components, and
// std::shared_ptr<T> to named assets.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace qf {

using Json = nlohmann::json;
class Component;
class GameObject;

// Turns references into JSON and back. Scene files use paths within the file, the driver uses
// full scene paths, Instantiate maps references inside the copied tree onto the copies.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Json WriteObjectRef(const Object* target) = 0;
    // nullptr with an empty error for JSON null; nullptr with a message when unresolved.
    virtual Object* ReadObjectRef(const Json& value, std::string& error) = 0;
    // Named assets; the default looks them up in Resources.
    virtual std::shared_ptr<Asset> ReadAsset(std::type_index type, const std::string& name, std::string& error);
    // How an asset field is written and read back. The default is the asset's name (null for none);
    // a cloning context overrides both to carry the very same asset, named or not.
    virtual Json WriteAsset(const std::shared_ptr<Asset>& asset);
    virtual std::shared_ptr<Asset> ReadAssetValue(std::type_index type, const Json& value, std::string& error);
};

// A context that resolves nothing (fields without references, tests).
class NullFieldContext : public FieldContext {
public:
    Json WriteObjectRef(const Object*) override { return nullptr; }
    Object* ReadObjectRef(const Json& v, std::string& error) override {
        if (!v.is_null()) error = "references cannot be resolved here";
        return nullptr;
    }
};

class FieldVisitor;
template <class T, class Enable = void> struct FieldCodec;

class FieldVisitor {
public:
    enum class Mode { Read, Write, List, Call };

    // Reads the keys present in `source` (a JSON object) into the fields.
    static FieldVisitor Reader(const Json& source, FieldContext& ctx, std::string path = "");
    // Writes every field (or only `onlyField`) into `target`.
    static FieldVisitor Writer(Json& target, FieldContext& ctx, std::string onlyField = "");
    static FieldVisitor Lister();
    static FieldVisitor Caller(std::string method, const Json& args, FieldContext& ctx);

    Mode mode() const { return mode_; }
    bool isReading() const { return mode_ == Mode::Read; }
    bool isWriting() const { return mode_ == Mode::Write; }
    bool wasRead(const char* name) const { return readKeys_.count(name) > 0; }
    // Marks a key of the source as handled elsewhere, so FinishRead does not report it.
    void Claim(const char* key) { readKeys_.insert(key); }

    template <class T>
    void Field(const char* name, T& value);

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
    const Json& result() const { return result_; }

    FieldContext& context() const { return *ctx_; }
    const std::string& path() const { return path_; }

private:
    FieldVisitor(Mode mode, FieldContext* ctx) : mode_(mode), ctx_(ctx) {}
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
    Json args_;  // a copy: callers often pass a temporary
    bool called_ = false;
    Json result_;

    template <class T, class E> friend struct FieldCodec;
};

// ---- codecs: Write(value, ctx) -> Json, Read(json, value, ctx, error) -> bool ------------------

namespace detail {
// Joins a location with an error that may already carry a deeper location ("/3/x: expected ...").
inline std::string Nest(const std::string& where, const std::string& error) {
    if (!error.empty() && error[0] == '/') return where + error;
    return where + ": " + error;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static Json Write(const T& v, FieldContext&) { return v; }
    static bool Read(const Json& j, T& v, FieldContext&, std::string& err) {
        if (!j.is_boolean()) { err = "expected a boolean"; return false; }
        v = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(const T& v, FieldContext&) { return v; }
    static bool Read(const Json& j, T& v, FieldContext&, std::string& err) {
        using Limits = std::numeric_limits<T>;
        bool inRange = false;
        if (j.is_number_unsigned()) {
            inRange = j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        } else if (j.is_number_integer()) {
            const int64_t i = j.get<int64_t>();
            inRange = Limits::is_signed ? i >= static_cast<int64_t>(Limits::min()) && i <= static_cast<int64_t>(Limits::max())
                                        : i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(Limits::max());
        } else if (j.is_number_float()) {
            // Whole numbers written as 3.0 are accepted.
            const double d = j.get<double>();
            if (!(d == std::floor(d) && d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits))) {
                err = "expected an integer";
                return false;
            }
            v = static_cast<T>(d);
            return true;
        } else {
            err = "expected an integer";
            return false;
        }
        if (!inRange) {
            err = "integer out of range";
            return false;
        }
        v = j.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json Write(const T& v, FieldContext&) { return v; }
    static bool Read(const Json& j, T& v, FieldContext&, std::string& err) {
        if (!j.is_number()) { err = "expected a number"; return false; }
        v = j.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static Json Write(const T& v, FieldContext&) { return static_cast<long long>(v); }
    static bool Read(const Json& j, T& v, FieldContext&, std::string& err) {
        if (!j.is_number_integer()) { err = "expected an enum value (integer)"; return false; }
        v = static_cast<T>(j.get<long long>());
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static Json Write(const std::string& v, FieldContext&) { return v; }
    static bool Read(const Json& j, std::string& v, FieldContext&, std::string& err) {
        if (!j.is_string()) { err = "expected a string"; return false; }
        v = j.get<std::string>();
        return true;
    }
};

namespace detail {
template <int N>
bool ReadFloats(const Json& j, float* out, std::string& err) {
    static const char* keys[] = {"x", "y", "z", "w"};
    if (j.is_array() && j.size() == N) {
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) { err = "expected numbers"; return false; }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < N; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) { err = "expected numbers"; return false; }
            out[i] = it->get<float>();
        }
        return true;
    }
    err = "expected an array of " + std::to_string(N) + " numbers";
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static Json Write(const Vector2& v, FieldContext&) { return Json::array({v.x, v.y}); }
    static bool Read(const Json& j, Vector2& v, FieldContext&, std::string& err) {
        return detail::ReadFloats<2>(j, &v.x, err);
    }
};
template <>
struct FieldCodec<Vector3> {
    static Json Write(const Vector3& v, FieldContext&) { return Json::array({v.x, v.y, v.z}); }
    static bool Read(const Json& j, Vector3& v, FieldContext&, std::string& err) {
        return detail::ReadFloats<3>(j, &v.x, err);
    }
};
template <>
struct FieldCodec<Vector4> {
    static Json Write(const Vector4& v, FieldContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
    static bool Read(const Json& j, Vector4& v, FieldContext&, std::string& err) {
        return detail::ReadFloats<4>(j, &v.x, err);
    }
};
template <>
struct FieldCodec<Quaternion> {
    static Json Write(const Quaternion& q, FieldContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
    static bool Read(const Json& j, Quaternion& q, FieldContext&, std::string& err) {
        float f[4] = {q.x, q.y, q.z, q.w};
        if (!detail::ReadFloats<4>(j, f, err)) return false;
        q = Quaternion(f[3], f[0], f[1], f[2]);
        return true;
    }
};
template <>
struct FieldCodec<Color> {
    static Json Write(const Color& c, FieldContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static bool Read(const Json& j, Color& c, FieldContext&, std::string& err) {
        if (j.is_string()) {
            auto parsed = Color::FromHex(j.get<std::string>());
            if (!parsed) { err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\""; return false; }
            c = *parsed;
            return true;
        }
        if (j.is_array() && j.size() == 3) {
            float f[3];
            if (!detail::ReadFloats<3>(j, f, err)) return false;
            c = Color(f[0], f[1], f[2], 1.0f);
            return true;
        }
        float f[4] = {c.r, c.g, c.b, c.a};
        if (!detail::ReadFloats<4>(j, f, err)) return false;
        c = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& v, FieldContext& ctx) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::Write(e, ctx));
        return out;
    }
    static bool Read(const Json& j, std::vector<T>& v, FieldContext& ctx, std::string& err) {
        if (!j.is_array()) { err = "expected a list"; return false; }
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], out[i], ctx, err)) {
                err = detail::Nest("/" + std::to_string(i), err);
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
};

template <class K, class T>
struct FieldCodec<std::map<K, T>, std::enable_if_t<std::is_same_v<K, std::string> || std::is_integral_v<K>>> {
    static std::string KeyText(const K& k) {
        if constexpr (std::is_same_v<K, std::string>) return k;
        else return std::to_string(k);
    }
    static Json Write(const std::map<K, T>& m, FieldContext& ctx) {
        Json out = Json::object();
        for (const auto& [k, e] : m) out[KeyText(k)] = FieldCodec<T>::Write(e, ctx);
        return out;
    }
    static bool Read(const Json& j, std::map<K, T>& m, FieldContext& ctx, std::string& err) {
        if (!j.is_object()) { err = "expected a map (JSON object)"; return false; }
        std::map<K, T> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = it.key();
            } else {
                try {
                    size_t used = 0;
                    key = static_cast<K>(std::stoll(it.key(), &used));
                    if (used != it.key().size()) throw std::invalid_argument("key");
                } catch (...) {
                    err = "map key '" + it.key() + "' is not an integer";
                    return false;
                }
            }
            T value{};
            if (!FieldCodec<T>::Read(it.value(), value, ctx, err)) {
                err = detail::Nest("/" + it.key(), err);
                return false;
            }
            out.emplace(std::move(key), std::move(value));
        }
        m = std::move(out);
        return true;
    }
};

// Plain records: any non-component type with `void Reflect(FieldVisitor&)`.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && requires(T& t, FieldVisitor& v) { t.Reflect(v); };

template <class T>
struct FieldCodec<T, std::enable_if_t<ReflectedRecord<T>>> {
    static Json Write(const T& v, FieldContext& ctx) {
        Json out = Json::object();
        FieldVisitor w = FieldVisitor::Writer(out, ctx);
        const_cast<T&>(v).Reflect(w);
        return out;
    }
    static bool Read(const Json& j, T& v, FieldContext& ctx, std::string& err) {
        if (!j.is_object()) { err = "expected a record (JSON object)"; return false; }
        FieldVisitor r = FieldVisitor::Reader(j, ctx);
        v.Reflect(r);
        r.FinishRead();
        if (!r.ok()) { err = r.errors().front(); return false; }
        return true;
    }
};

namespace detail {
Object* ComponentOf(Object* o, bool (*isT)(Object*));
template <class T>
const char* ReadableTypeName() {
    if constexpr (requires { T::StaticTypeName; }) return T::StaticTypeName;
    else if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else return typeid(T).name();
}
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static Json Write(const Ref<T>& r, FieldContext& ctx) { return ctx.WriteObjectRef(r.get()); }
    static bool Read(const Json& j, Ref<T>& r, FieldContext& ctx, std::string& err) {
        if (j.is_null()) { r.Reset(); return true; }
        Object* o = ctx.ReadObjectRef(j, err);
        if (!o) {
            if (err.empty()) err = "reference points nowhere";
            return false;
        }
        // A path names an object; a component field takes that object's component of the type.
        T* t = dynamic_cast<T*>(detail::ComponentOf(o, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; }));
        if (!t) { err = std::string("the referenced object has no ") + detail::ReadableTypeName<T>(); return false; }
        r = Ref<T>(t);
        return true;
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static Json Write(const std::shared_ptr<T>& a, FieldContext& ctx) { return ctx.WriteAsset(a); }
    static bool Read(const Json& j, std::shared_ptr<T>& a, FieldContext& ctx, std::string& err) {
        if (j.is_null()) { a.reset(); return true; }
        std::shared_ptr<Asset> found = ctx.ReadAssetValue(std::type_index(typeid(T)), j, err);
        auto typed = std::dynamic_pointer_cast<T>(found);
        if (!typed) {
            if (err.empty()) err = found ? "the asset is of another kind" : "no such asset";
            return false;
        }
        a = std::move(typed);
        return true;
    }
};

// ---- FieldVisitor templates ---------------------------------------------------------------------

template <class T>
void FieldVisitor::Field(const char* name, T& value) {
    switch (mode_) {
        case Mode::Read: {
            auto it = source_->find(name);
            if (it == source_->end()) return;
            readKeys_.insert(name);
            std::string err;
            T decoded = value;
            if (FieldCodec<T>::Read(*it, decoded, *ctx_, err)) value = std::move(decoded);
            else AddError(name, err);
            return;
        }
        case Mode::Write:
            if (!only_.empty() && only_ != name) return;
            (*target_)[name] = FieldCodec<T>::Write(value, *ctx_);
            return;
        case Mode::List:
            fieldNames_.push_back(name);
            return;
        case Mode::Call:
            return;
    }
}

template <class R, class Fn, class... A, size_t... I>
void FieldVisitor::Invoke(const char* name, const Fn& fn, std::index_sequence<I...>) {
    called_ = true;
    if (!args_.is_array() || args_.size() != sizeof...(A)) {
        AddError(name, "expects " + std::to_string(sizeof...(A)) + " argument(s)");
        return;
    }
    std::tuple<std::decay_t<A>...> values{};
    std::string err;
    bool ok = true;
    auto readArg = [&](auto& slot, size_t index) {
        if (!ok) return;
        using V = std::decay_t<decltype(slot)>;
        if (!FieldCodec<V>::Read(args_[index], slot, *ctx_, err)) {
            AddError(std::string(name) + " argument " + std::to_string(index), err);
            ok = false;
        }
    };
    (void)readArg;  // unused for operations without arguments
    (readArg(std::get<I>(values), I), ...);
    (void)readArg;  // unused by operations without arguments
    if (!ok) return;
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(values)...);
        result_ = nullptr;
    } else {
        result_ = FieldCodec<std::decay_t<R>>::Write(fn(std::get<I>(values)...), *ctx_);
    }
}

template <class C, class R, class... A>
void FieldVisitor::Method(const char* name, C* self, R (C::*fn)(A...)) {
    if (mode_ == Mode::List) { methodNames_.push_back(name); return; }
    if (mode_ != Mode::Call || called_ || method_ != name) return;
    auto call = [self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); };
    Invoke<R, decltype(call)&, A...>(name, call, std::index_sequence_for<A...>{});
}

template <class C, class R, class... A>
void FieldVisitor::Method(const char* name, C* self, R (C::*fn)(A...) const) {
    if (mode_ == Mode::List) { methodNames_.push_back(name); return; }
    if (mode_ != Mode::Call || called_ || method_ != name) return;
    auto call = [self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); };
    Invoke<R, decltype(call)&, A...>(name, call, std::index_sequence_for<A...>{});
}

}  // namespace qf
