#pragma once
// How one type of serialized field becomes JSON and back: FieldVisitor uses a codec for every
// field, every argument of a listed operation and every result. There are codecs for bool, the
// integer types, float, double, std::string, Vector2/3/4, Quaternion and Color (FieldCodecs.cpp),
// and for enums (as integers), std::optional<T> (null for none), std::vector<T>,
// std::map<std::string|integer, T>, plain records with their own `void Reflect(FieldVisitor&)`,
// Ref<T> to scene objects and components, and std::shared_ptr<T> to named assets. The JSON work
// of all of them is done in .cpp files; the templates here only hand the values over, so this
// header needs no more than the JSON forward declarations.
//
// A type of one's own gets its codec declared in its header and defined in its .cpp:
//
//     QF_DECLARE_FIELD_CODEC(DateTime);                             // in namespace qf
//
//     void FieldCodec<DateTime>::Write(const DateTime& t, Json& out, FieldContext&) { out = t.ToString(); }
//     bool FieldCodec<DateTime>::Read(const Json& in, DateTime& t, FieldContext&, std::string& error) {...}
//
// Write replaces `out` as a whole; Read says in `error` why it failed (the visitor reads into a
// copy, so a failed read leaves the field as it was).
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qf {

using Json = nlohmann::json;
class FieldContext;
class FieldVisitor;
class GameObject;

template <class T, class Enable = void>
struct FieldCodec;

#define QF_DECLARE_FIELD_CODEC(T)                                                          \
    template <>                                                                            \
    struct FieldCodec<T> {                                                                 \
        static void Write(const T& value, Json& out, FieldContext& ctx);                   \
        static bool Read(const Json& in, T& value, FieldContext& ctx, std::string& error); \
    }

QF_DECLARE_FIELD_CODEC(bool);
QF_DECLARE_FIELD_CODEC(signed char);
QF_DECLARE_FIELD_CODEC(unsigned char);
QF_DECLARE_FIELD_CODEC(short);
QF_DECLARE_FIELD_CODEC(unsigned short);
QF_DECLARE_FIELD_CODEC(int);
QF_DECLARE_FIELD_CODEC(unsigned int);
QF_DECLARE_FIELD_CODEC(long);
QF_DECLARE_FIELD_CODEC(unsigned long);
QF_DECLARE_FIELD_CODEC(long long);
QF_DECLARE_FIELD_CODEC(unsigned long long);
QF_DECLARE_FIELD_CODEC(float);
QF_DECLARE_FIELD_CODEC(double);
QF_DECLARE_FIELD_CODEC(std::string);
QF_DECLARE_FIELD_CODEC(Vector2);
QF_DECLARE_FIELD_CODEC(Vector3);
QF_DECLARE_FIELD_CODEC(Vector4);
QF_DECLARE_FIELD_CODEC(Quaternion);
QF_DECLARE_FIELD_CODEC(Color);

// A codec behind two function pointers, so that the visitor, lists and maps handle every field
// type with one piece of code.
struct FieldType {
    void (*write)(const void* value, Json& out, FieldContext& ctx);
    // Reads into a copy of the value, which replaces the value only when the whole read succeeded.
    bool (*read)(const Json& in, void* value, FieldContext& ctx, std::string& error);
};

namespace detail {

// Joins a location with an error that may already carry a deeper location ("/3/x: expected ...").
std::string Nest(const std::string& where, const std::string& error);

template <class>
inline constexpr bool kNoFieldCodec = false;

template <class T>
void WriteWithCodec(const T& value, Json& out, FieldContext& ctx) {
    if constexpr (requires { FieldCodec<T>::Write(value, out, ctx); })
        FieldCodec<T>::Write(value, out, ctx);
    else if constexpr (requires { FieldCodec<T>::Write(value, ctx); })
        out = FieldCodec<T>::Write(value, ctx);
    else
        static_assert(kNoFieldCodec<T>, "no FieldCodec for this field type");
}

template <class T>
struct ErasedField {
    static void Write(const void* value, Json& out, FieldContext& ctx) {
        WriteWithCodec(*static_cast<const T*>(value), out, ctx);
    }
    static bool Read(const Json& in, void* value, FieldContext& ctx, std::string& error) {
        T& field = *static_cast<T*>(value);
        T decoded = field;
        if (!FieldCodec<T>::Read(in, decoded, ctx, error)) return false;
        field = std::move(decoded);
        return true;
    }
};

template <class T>
inline constexpr FieldType kFieldType{&ErasedField<T>::Write, &ErasedField<T>::Read};

// ---- enums -------------------------------------------------------------------------------------
void WriteEnum(long long value, Json& out);
bool ReadEnum(const Json& in, long long& value, std::string& error);

// ---- optional values ---------------------------------------------------------------------------
bool IsNull(const Json& in);
void WriteNull(Json& out);

// ---- lists -------------------------------------------------------------------------------------
struct ListAccess {
    const FieldType* element;
    size_t (*size)(const void* list);
    const void* (*get)(const void* list, size_t index);
    void (*resize)(void* list, size_t size);
    void* (*at)(void* list, size_t index);
};
void WriteList(const void* list, const ListAccess& access, Json& out, FieldContext& ctx);
// Fills an empty list.
bool ReadList(const Json& in, void* list, const ListAccess& access, FieldContext& ctx, std::string& error);

template <class T>
struct ListOf {
    using List = std::vector<T>;
    static size_t Size(const void* list) { return static_cast<const List*>(list)->size(); }
    static const void* Get(const void* list, size_t i) { return &(*static_cast<const List*>(list))[i]; }
    static void Resize(void* list, size_t size) { static_cast<List*>(list)->resize(size); }
    static void* At(void* list, size_t i) { return &(*static_cast<List*>(list))[i]; }
    static constexpr ListAccess access{&kFieldType<T>, &Size, &Get, &Resize, &At};
};

// ---- maps --------------------------------------------------------------------------------------
using MapEntryFn = void (*)(void* user, const std::string& key, const void* value);
struct MapAccess {
    const FieldType* value;
    // Calls `each` for every entry in key order, with the key as text.
    void (*forEach)(const void* map, void* user, MapEntryFn each);
    // Parses the key, reads the value and adds the entry (of two equal keys the first stays).
    bool (*add)(void* map, const std::string& key, const Json& value, FieldContext& ctx, std::string& error);
};
void WriteMap(const void* map, const MapAccess& access, Json& out, FieldContext& ctx);
// Fills an empty map.
bool ReadMap(const Json& in, void* map, const MapAccess& access, FieldContext& ctx, std::string& error);
// A whole integer key ("12", "-3"); false and "map key 'x' is not an integer" otherwise.
bool ParseIntegerKey(const std::string& text, long long& key, std::string& error);

template <class K, class T>
struct MapOf {
    using Map = std::map<K, T>;
    static void ForEach(const void* map, void* user, MapEntryFn each) {
        for (const auto& [key, value] : *static_cast<const Map*>(map)) {
            if constexpr (std::is_same_v<K, std::string>) each(user, key, &value);
            else each(user, std::to_string(key), &value);
        }
    }
    static bool Add(void* map, const std::string& keyText, const Json& in, FieldContext& ctx, std::string& error) {
        K key{};
        if constexpr (std::is_same_v<K, std::string>) {
            key = keyText;
        } else {
            long long parsed = 0;
            if (!ParseIntegerKey(keyText, parsed, error)) return false;
            key = static_cast<K>(parsed);
        }
        T value{};
        if (!kFieldType<T>.read(in, &value, ctx, error)) {
            error = Nest("/" + keyText, error);
            return false;
        }
        static_cast<Map*>(map)->emplace(std::move(key), std::move(value));
        return true;
    }
    static constexpr MapAccess access{&kFieldType<T>, &ForEach, &Add};
};

// ---- records -----------------------------------------------------------------------------------
using ReflectFn = void (*)(void* record, FieldVisitor& visitor);
void WriteRecord(void* record, ReflectFn reflect, Json& out, FieldContext& ctx);
bool ReadRecord(const Json& in, void* record, ReflectFn reflect, FieldContext& ctx, std::string& error);

// ---- references to scene objects and components ------------------------------------------------
void WriteObjectRef(const Object* target, Json& out, FieldContext& ctx);
// nullptr for JSON null; else the named object itself or its first component for which `isT` holds.
bool ReadObjectRef(const Json& in, bool (*isT)(Object*), const char* typeName, FieldContext& ctx, Object*& out,
                   std::string& error);

template <class T>
const char* ReadableTypeName() {
    if constexpr (requires { T::StaticTypeName; }) return T::StaticTypeName;
    else if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else return typeid(T).name();
}

// ---- named assets ------------------------------------------------------------------------------
void WriteAssetRef(const std::shared_ptr<Asset>& asset, Json& out, FieldContext& ctx);
// nullptr for JSON null; else an asset for which `isT` holds.
bool ReadAssetRef(const Json& in, std::type_index type, bool (*isT)(const Asset*), FieldContext& ctx,
                  std::shared_ptr<Asset>& out, std::string& error);

}  // namespace detail

// Enums read only their named values (see EnumValues.h).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Write(const T& value, Json& out, FieldContext&) { detail::WriteEnum(static_cast<long long>(value), out); }
    static bool Read(const Json& in, T& value, FieldContext&, std::string& error) {
        long long raw = 0;
        if (!detail::ReadEnum(in, raw, error)) return false;
        if (!IsNamedEnumValue<T>(raw)) {
            error = "enum value " + std::to_string(raw) + " is none of its type's values";
            return false;
        }
        value = static_cast<T>(raw);
        return true;
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Write(const std::optional<T>& value, Json& out, FieldContext& ctx) {
        if (value) detail::WriteWithCodec(*value, out, ctx);
        else detail::WriteNull(out);
    }
    static bool Read(const Json& in, std::optional<T>& value, FieldContext& ctx, std::string& error) {
        if (detail::IsNull(in)) {
            value.reset();
            return true;
        }
        T read{};
        if (!FieldCodec<T>::Read(in, read, ctx, error)) return false;
        value = std::move(read);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Write(const std::vector<T>& list, Json& out, FieldContext& ctx) {
        detail::WriteList(&list, detail::ListOf<T>::access, out, ctx);
    }
    static bool Read(const Json& in, std::vector<T>& list, FieldContext& ctx, std::string& error) {
        std::vector<T> read;
        if (!detail::ReadList(in, &read, detail::ListOf<T>::access, ctx, error)) return false;
        list = std::move(read);
        return true;
    }
};

template <class K, class T>
struct FieldCodec<std::map<K, T>, std::enable_if_t<std::is_same_v<K, std::string> || std::is_integral_v<K>>> {
    static void Write(const std::map<K, T>& map, Json& out, FieldContext& ctx) {
        detail::WriteMap(&map, detail::MapOf<K, T>::access, out, ctx);
    }
    static bool Read(const Json& in, std::map<K, T>& map, FieldContext& ctx, std::string& error) {
        std::map<K, T> read;
        if (!detail::ReadMap(in, &read, detail::MapOf<K, T>::access, ctx, error)) return false;
        map = std::move(read);
        return true;
    }
};

// Plain records: any non-component type with `void Reflect(FieldVisitor&)`, as a JSON object.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && requires(T& t, FieldVisitor& v) { t.Reflect(v); };

template <class T>
struct FieldCodec<T, std::enable_if_t<ReflectedRecord<T>>> {
    static void ReflectRecord(void* record, FieldVisitor& v) { static_cast<T*>(record)->Reflect(v); }
    static void Write(const T& record, Json& out, FieldContext& ctx) {
        detail::WriteRecord(const_cast<T*>(&record), &ReflectRecord, out, ctx);
    }
    // A record with `bool Validate(std::string& error) const` checks itself once read (limits
    // that no single field's type can say); when it refuses, the read fails.
    static bool Read(const Json& in, T& record, FieldContext& ctx, std::string& error) {
        if (!detail::ReadRecord(in, &record, &ReflectRecord, ctx, error)) return false;
        if constexpr (requires(const T& r, std::string& e) { { r.Validate(e) } -> std::same_as<bool>; })
            return record.Validate(error);
        return true;
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static bool IsT(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
    static void Write(const Ref<T>& ref, Json& out, FieldContext& ctx) { detail::WriteObjectRef(ref.get(), out, ctx); }
    static bool Read(const Json& in, Ref<T>& ref, FieldContext& ctx, std::string& error) {
        Object* found = nullptr;
        if (!detail::ReadObjectRef(in, &IsT, detail::ReadableTypeName<T>(), ctx, found, error)) return false;
        ref = found ? Ref<T>(dynamic_cast<T*>(found)) : Ref<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool IsT(const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; }
    static void Write(const std::shared_ptr<T>& asset, Json& out, FieldContext& ctx) {
        detail::WriteAssetRef(asset, out, ctx);
    }
    static bool Read(const Json& in, std::shared_ptr<T>& asset, FieldContext& ctx, std::string& error) {
        std::shared_ptr<Asset> found;
        if (!detail::ReadAssetRef(in, std::type_index(typeid(T)), &IsT, ctx, found, error)) return false;
        asset = std::dynamic_pointer_cast<T>(found);
        return true;
    }
};

}  // namespace qf
