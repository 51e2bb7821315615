// The JSON side of every field codec (see FieldCodec.h).
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qf {
namespace {

// Tells the three JSON number forms apart and range-checks each before converting. The unsigned
// test has to come first, because is_number_integer() also holds for unsigned values. On failure v
// is left untouched.
template <class T>
bool ReadInteger(const Json& j, T& v, std::string& err) {
    using Limits = std::numeric_limits<T>;
    bool inRange = false;
    if (j.is_number_unsigned()) {
        // Compared as uint64_t so that values above the int64_t maximum aren't misread as
        // negative. For a signed char the limit is 127, so 200 is refused.
        inRange = j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    } else if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        // For unsigned T the i >= 0 test must precede the cast: -1 would become the largest
        // uint64_t and pass as an unsigned long long.
        inRange = Limits::is_signed ? i >= static_cast<int64_t>(Limits::min()) && i <= static_cast<int64_t>(Limits::max())
                                    : i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(Limits::max());
    } else if (j.is_number_float()) {
        // Whole numbers written as 3.0 are accepted.
        const double d = j.get<double>();
        // The upper bound is the exact power of two just above T's maximum, 2147483648.0 for a
        // 32-bit int, and is exclusive. Limits::max() of a 64-bit type would round up as a double
        // and let one value too many through. NaN fails the floor comparison and infinities fail
        // the bounds.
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

// A finite number inside T's range (a double beyond a float's is refused, not squeezed).
template <class T>
bool ReadFloatingPoint(const Json& j, T& v, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number";
        return false;
    }
    // Fetched as a double for either T, so the range is judged before narrowing: 1e39 for a float
    // field is refused below instead of reaching a cast with no defined result.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
        err = "number out of range";
        return false;
    }
    v = static_cast<T>(d);
    return true;
}

// [x, y, ...] or {"x": .., "y": ..} (missing keys keep their value).
template <int N>
bool ReadFloats(const Json& j, float* out, std::string& err) {
    static const char* keys[] = {"x", "y", "z", "w"};
    // Only an array of exactly N elements is taken. [1, 2] for a Vector3 matches neither form and
    // ends at the error on the last lines. A bad element further along leaves the earlier ones
    // already written to out.
    if (j.is_array() && j.size() == N) {
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) {
                err = "expected numbers";
                return false;
            }
            if (!ReadFloatingPoint(j[i], out[i], err)) return false;
        }
        return true;
    }
    if (j.is_object()) {
        // Looks up only the first N keys and ignores the others. Reading {"y": 5} into (1, 2, 3)
        // gives (1, 5, 3), and an empty object succeeds without changing anything.
        for (int i = 0; i < N; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                err = "expected numbers";
                return false;
            }
            if (!ReadFloatingPoint(*it, out[i], err)) return false;
        }
        return true;
    }
    err = "expected an array of " + std::to_string(N) + " numbers";
    return false;
}

// Tests the object itself first, so a reference to a GameObject, or straight to a component,
// resolves to that very object. Only then are a GameObject's components searched, in their stored
// order; nullptr means none matched.
Object* ComponentOf(Object* o, bool (*isT)(Object*)) {
    if (isT(o)) return o;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        for (const auto& c : go->components())
            if (isT(c.get())) return c.get();
    }
    return nullptr;
}

}  // namespace

// ---- plain values ------------------------------------------------------------------------------

void FieldCodec<bool>::Write(const bool& v, Json& out, FieldContext&) { out = v; }
bool FieldCodec<bool>::Read(const Json& j, bool& v, FieldContext&, std::string& err) {
    // The numbers 0 and 1 are refused too; get<bool>() would throw on anything but a JSON boolean.
    if (!j.is_boolean()) {
        err = "expected a boolean";
        return false;
    }
    v = j.get<bool>();
    return true;
}

// Defined for the fundamental types rather than the fixed-width aliases, so long and long long
// both have a codec on every platform, whichever of them int64_t names. The character-sized types
// are written as numbers, not text.
#define QF_INTEGER_FIELD_CODEC(T)                                                                          \
    void FieldCodec<T>::Write(const T& v, Json& out, FieldContext&) { out = v; }                           \
    bool FieldCodec<T>::Read(const Json& j, T& v, FieldContext&, std::string& err) { return ReadInteger(j, v, err); }
QF_INTEGER_FIELD_CODEC(signed char)
QF_INTEGER_FIELD_CODEC(unsigned char)
QF_INTEGER_FIELD_CODEC(short)
QF_INTEGER_FIELD_CODEC(unsigned short)
QF_INTEGER_FIELD_CODEC(int)
QF_INTEGER_FIELD_CODEC(unsigned int)
QF_INTEGER_FIELD_CODEC(long)
QF_INTEGER_FIELD_CODEC(unsigned long)
QF_INTEGER_FIELD_CODEC(long long)
QF_INTEGER_FIELD_CODEC(unsigned long long)
#undef QF_INTEGER_FIELD_CODEC

void FieldCodec<float>::Write(const float& v, Json& out, FieldContext&) { out = v; }
bool FieldCodec<float>::Read(const Json& j, float& v, FieldContext&, std::string& err) {
    return ReadFloatingPoint(j, v, err);
}
void FieldCodec<double>::Write(const double& v, Json& out, FieldContext&) { out = v; }
bool FieldCodec<double>::Read(const Json& j, double& v, FieldContext&, std::string& err) {
    return ReadFloatingPoint(j, v, err);
}

void FieldCodec<std::string>::Write(const std::string& v, Json& out, FieldContext&) { out = v; }
bool FieldCodec<std::string>::Read(const Json& j, std::string& v, FieldContext&, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string";
        return false;
    }
    v = j.get<std::string>();
    return true;
}

// The vector readers hand &v.x to ReadFloats as the start of an array, so the members must stay
// adjacent floats in x, y, z, w order.
void FieldCodec<Vector2>::Write(const Vector2& v, Json& out, FieldContext&) { out = Json::array({v.x, v.y}); }
bool FieldCodec<Vector2>::Read(const Json& j, Vector2& v, FieldContext&, std::string& err) {
    return ReadFloats<2>(j, &v.x, err);
}
void FieldCodec<Vector3>::Write(const Vector3& v, Json& out, FieldContext&) { out = Json::array({v.x, v.y, v.z}); }
bool FieldCodec<Vector3>::Read(const Json& j, Vector3& v, FieldContext&, std::string& err) {
    return ReadFloats<3>(j, &v.x, err);
}
void FieldCodec<Vector4>::Write(const Vector4& v, Json& out, FieldContext&) {
    out = Json::array({v.x, v.y, v.z, v.w});
}
bool FieldCodec<Vector4>::Read(const Json& j, Vector4& v, FieldContext&, std::string& err) {
    return ReadFloats<4>(j, &v.x, err);
}

void FieldCodec<Quaternion>::Write(const Quaternion& q, Json& out, FieldContext&) {
    out = Json::array({q.x, q.y, q.z, q.w});
}
bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& q, FieldContext&, std::string& err) {
    // Starts from the current values so that the object form can leave components out. The array
    // order is x, y, z, w but the constructor takes w first: [0, 0, 0, 1] becomes Quaternion(1, 0,
    // 0, 0).
    float f[4] = {q.x, q.y, q.z, q.w};
    if (!ReadFloats<4>(j, f, err)) return false;
    q = Quaternion(f[3], f[0], f[1], f[2]);
    return true;
}

void FieldCodec<Color>::Write(const Color& c, Json& out, FieldContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }
bool FieldCodec<Color>::Read(const Json& j, Color& c, FieldContext&, std::string& err) {
    if (j.is_string()) {
        auto parsed = Color::FromHex(j.get<std::string>());
        if (!parsed) {
            err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        c = *parsed;
        return true;
    }
    // Three numbers mean an opaque colour: alpha becomes 1 and the field's previous alpha isn't
    // kept.
    if (j.is_array() && j.size() == 3) {
        float f[3];
        if (!ReadFloats<3>(j, f, err)) return false;
        c = Color(f[0], f[1], f[2], 1.0f);
        return true;
    }
    // Four numbers, or an object whose keys are x, y, z, w for r, g, b, a. {"w": 0.5} therefore
    // changes alpha alone.
    float f[4] = {c.r, c.g, c.b, c.a};
    if (!ReadFloats<4>(j, f, err)) return false;
    c = Color(f[0], f[1], f[2], f[3]);
    return true;
}

namespace detail {

// A leading '/' marks an error that already has a location. Under "/3", "/x: expected a number"
// becomes "/3/x: expected a number", while a bare "expected a number" becomes "/3: expected a
// number".
std::string Nest(const std::string& where, const std::string& error) {
    if (!error.empty() && error[0] == '/') return where + error;
    return where + ": " + error;
}

// ---- enums -------------------------------------------------------------------------------------

void WriteEnum(long long value, Json& out) { out = value; }

bool ReadEnum(const Json& in, long long& value, std::string& error) {
    // Stricter than ReadInteger: 3.0 is refused here. Whether the integer is a named value is
    // checked by the enum codec that calls this.
    if (!in.is_number_integer()) {
        error = "expected an enum value (integer)";
        return false;
    }
    // Without this check a value above the long long maximum would wrap to a negative number in
    // get<long long>().
    if (in.is_number_unsigned() && in.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<long long>::max())) {
        error = "integer out of range";
        return false;
    }
    value = in.get<long long>();
    return true;
}

// ---- optional values ---------------------------------------------------------------------------

bool IsNull(const Json& in) { return in.is_null(); }
void WriteNull(Json& out) { out = nullptr; }

// ---- lists -------------------------------------------------------------------------------------

void WriteList(const void* list, const ListAccess& access, Json& out, FieldContext& ctx) {
    out = Json::array();
    const size_t n = access.size(list);
    for (size_t i = 0; i < n; ++i) {
        // Adds a null placeholder and lets the element's codec fill it in place. The reference
        // from back() is used before the next push_back can move the elements.
        out.push_back(nullptr);
        access.element->write(access.get(list, i), out.back(), ctx);
    }
}

bool ReadList(const Json& in, void* list, const ListAccess& access, FieldContext& ctx, std::string& error) {
    if (!in.is_array()) {
        error = "expected a list";
        return false;
    }
    // Sized up front so each element is read straight into its slot, over a default-constructed
    // value. After a failure the list is partly filled, which is why the vector codec passes a
    // local one.
    access.resize(list, in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (!access.element->read(in[i], access.at(list, i), ctx, error)) {
            error = Nest("/" + std::to_string(i), error);
            return false;
        }
    }
    return true;
}

// ---- maps --------------------------------------------------------------------------------------

void WriteMap(const void* map, const MapAccess& access, Json& out, FieldContext& ctx) {
    // forEach takes a plain function pointer, so the lambda can't capture; what it needs travels
    // through the user pointer instead. The struct outlives the calls because forEach finishes
    // before this function returns.
    struct Writing {
        const FieldType* value;
        Json* out;
        FieldContext* ctx;
    } writing{access.value, &out, &ctx};
    out = Json::object();
    access.forEach(map, &writing, [](void* user, const std::string& key, const void* value) {
        auto* w = static_cast<Writing*>(user);
        // Indexing creates the entry, which the value's codec then fills. Json sorts its keys as
        // text, so integer key 10 comes before 2 in the output.
        w->value->write(value, (*w->out)[key], *w->ctx);
    });
}

bool ReadMap(const Json& in, void* map, const MapAccess& access, FieldContext& ctx, std::string& error) {
    if (!in.is_object()) {
        error = "expected a map (JSON object)";
        return false;
    }
    // Stops at the first bad entry; add has already put the key into the error. Integer keys "01"
    // and "1" both parse to 1, and the one met first, "01", stays.
    for (auto it = in.begin(); it != in.end(); ++it)
        if (!access.add(map, it.key(), it.value(), ctx, error)) return false;
    return true;
}

bool ParseIntegerKey(const std::string& text, long long& key, std::string& error) {
    try {
        size_t used = 0;
        // stoll stops at the first character it can't use, so "12x" yields 12 with used at 2 of 3
        // and is refused below. Empty and overflowing text throw from stoll itself and end in the
        // same message. The key may be set even when the result is false.
        key = std::stoll(text, &used);
        if (used != text.size()) throw std::invalid_argument("key");
        return true;
    } catch (...) {
        error = "map key '" + text + "' is not an integer";
        return false;
    }
}

// ---- records -----------------------------------------------------------------------------------

void WriteRecord(void* record, ReflectFn reflect, Json& out, FieldContext& ctx) {
    // Made an object before the visitor is attached, so a record that lists no fields is written
    // as {} and not as null.
    out = Json::object();
    FieldVisitor w = FieldVisitor::Writer(out, ctx);
    reflect(record, w);
}

bool ReadRecord(const Json& in, void* record, ReflectFn reflect, FieldContext& ctx, std::string& error) {
    if (!in.is_object()) {
        error = "expected a record (JSON object)";
        return false;
    }
    FieldVisitor r = FieldVisitor::Reader(in, ctx);
    reflect(record, r);
    // Has to follow reflect, once all fields have been listed, and precede ok(), so that the
    // verdict covers the finished read.
    r.FinishRead();
    if (!r.ok()) {
        // The caller's string holds one message, so only the first of the visitor's errors is
        // passed up.
        error = r.errors().front();
        return false;
    }
    return true;
}

// ---- references --------------------------------------------------------------------------------

void WriteObjectRef(const Object* target, Json& out, FieldContext& ctx) { out = ctx.WriteObjectRef(target); }

bool ReadObjectRef(const Json& in, bool (*isT)(Object*), const char* typeName, FieldContext& ctx, Object*& out,
                   std::string& error) {
    out = nullptr;
    // Null is a valid reference to nothing: it succeeds with out at nullptr, and the Ref codec
    // then clears the field.
    if (in.is_null()) return true;
    Object* o = ctx.ReadObjectRef(in, error);
    if (!o) {
        // The context's own explanation wins; this text only fills in when it gave none.
        if (error.empty()) error = "reference points nowhere";
        return false;
    }
    // A path names an object; a component field takes that object's component of the type.
    out = ComponentOf(o, isT);
    if (!out) {
        error = std::string("the referenced object has no ") + typeName;
        return false;
    }
    return true;
}

// ---- assets ------------------------------------------------------------------------------------

void WriteAssetRef(const std::shared_ptr<Asset>& asset, Json& out, FieldContext& ctx) { out = ctx.WriteAsset(asset); }

bool ReadAssetRef(const Json& in, std::type_index type, bool (*isT)(const Asset*), FieldContext& ctx,
                  std::shared_ptr<Asset>& out, std::string& error) {
    out.reset();
    if (in.is_null()) return true;
    std::shared_ptr<Asset> found = ctx.ReadAssetValue(type, in, error);
    // The kind is checked here so that the dynamic_pointer_cast in the shared_ptr codec can't turn
    // a found asset into a silent null. Null input has already returned with out empty.
    if (!found || !isT(found.get())) {
        if (error.empty()) error = found ? "the asset is of another kind" : "no such asset";
        return false;
    }
    out = std::move(found);
    return true;
}

}  // namespace detail
}  // namespace qf
