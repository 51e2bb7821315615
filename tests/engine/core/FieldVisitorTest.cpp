// The field visitor's compound field types (enums, optionals, lists, maps, records, codecs of one's
// own), their JSON form, the paths of their errors, and operations with such arguments.
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qf::test {
namespace {

// The numbers are neither zero-based nor contiguous, and JSON carries the number rather than the
// name.
enum class Kind { Board = 1, Bottle = 2, Zombie = 7 };

// A type with an inline codec that returns its JSON value (the form written against the full
// JSON library).
struct Tag {
    std::string text;
    bool operator==(const Tag&) const = default;
};

}  // namespace
}  // namespace qf::test

namespace qf {
// A specialization has to be declared in a namespace enclosing its template, and before anything
// uses the codec for Tag. That is why the test namespaces close above and reopen below.
template <>
struct FieldCodec<test::Tag> {
    static Json Write(const test::Tag& t, FieldContext&) { return "#" + t.text; }
    static bool Read(const Json& j, test::Tag& t, FieldContext&, std::string& err) {
        // The type is checked first, since get<std::string>() throws on other JSON types. rfind
        // with position 0 can match only at the very start, which makes it a prefix test.
        if (!j.is_string() || j.get<std::string>().rfind("#", 0) != 0) {
            err = "expected a tag \"#text\"";
            return false;
        }
        // Assigned only after the checks, so a refused value leaves the tag untouched. "#gold" is
        // stored as "gold".
        t.text = j.get<std::string>().substr(1);
        return true;
    }
};
}  // namespace qf

namespace qf::test {
namespace {

struct Point {
    Vector3 at{0, 0, 0};
    int weight = 1;
    void Reflect(FieldVisitor& v) {
        v.Field("at", at);
        v.Field("weight", weight);
    }
    bool operator==(const Point&) const = default;
};

// Holds one field for each compound kind the visitor handles, including nesting: lists of lists, a
// map with integer keys and records inside optionals, maps and lists.
struct Everything {
    Kind kind = Kind::Board;
    std::optional<int> limit;
    std::optional<Point> spare;
    std::vector<std::vector<int>> grid;
    std::map<std::string, float> speeds;
    std::map<int, Point> byStage;
    std::vector<Point> route;
    Tag tag;
    std::vector<Tag> tags;
    Vector3 offset{1, 2, 3};

    // The same function serves writing, reading and listing; the visitor's mode decides. The order
    // of the calls is the order in which names are listed.
    void Reflect(FieldVisitor& v) {
        v.Field("kind", kind);
        v.Field("limit", limit);
        v.Field("spare", spare);
        v.Field("grid", grid);
        v.Field("speeds", speeds);
        v.Field("byStage", byStage);
        v.Field("route", route);
        v.Field("tag", tag);
        v.Field("tags", tags);
        v.Field("offset", offset);
    }

    Point Farthest(const std::vector<Point>& points, std::optional<int> minWeight) const {
        // Starts as the default point at the origin, which is also the answer when no point is
        // heavy enough. Because the comparison is >=, the later of two equally far points wins.
        Point best;
        for (const Point& p : points)
            if ((!minWeight || p.weight >= *minWeight) && glm::length(p.at) >= glm::length(best.at)) best = p;
        return best;
    }
    void Reset(Kind k) { kind = k; }
    // Operations are registered apart from the fields, so reading or writing data never meets
    // them.
    void Lists(FieldVisitor& v) {
        v.Method("Farthest", this, &Everything::Farthest);
        v.Method("Reset", this, &Everything::Reset);
    }
};

Json Write(Everything& e) {
    NullFieldContext ctx;
    Json out;
    FieldVisitor w = FieldVisitor::Writer(out, ctx);
    e.Reflect(w);
    return out;
}

std::vector<std::string> Read(Everything& e, const char* json) {
    NullFieldContext ctx;
    const Json in = Json::parse(json);
    // "thing" is the root name that begins every error path.
    FieldVisitor r = FieldVisitor::Reader(in, ctx, "thing");
    e.Reflect(r);
    // Has to precede errors(), so that whatever closing the read reports is in the returned list.
    r.FinishRead();
    return r.errors();
}

TEST(FieldVisitor, CompoundFieldsWriteTheirJsonFormAndReadItBack) {
    Everything e;
    e.kind = Kind::Zombie;
    e.limit = 12;
    e.grid = {{1, 2}, {}, {3}};
    e.speeds = {{"slow", 0.5f}, {"fast", 4.0f}};
    e.byStage = {{3, {{1, 0, 0}, 2}}, {-1, {}}};
    e.route = {{{0, 1, 2}, 5}};
    e.tag = {"gold"};
    e.tags = {{"a"}, {"b"}};

    // Integer map keys become strings, an empty optional becomes null, and the entry for -1 shows
    // a default Point. The speeds 0.5 and 4.0 are exact in binary, so the comparison needs no
    // tolerance.
    const Json written = Write(e);
    EXPECT_EQ(written, Json::parse(R"({
        "kind": 7, "limit": 12, "spare": null, "grid": [[1, 2], [], [3]],
        "speeds": {"fast": 4.0, "slow": 0.5},
        "byStage": {"-1": {"at": [0, 0, 0], "weight": 1}, "3": {"at": [1, 0, 0], "weight": 2}},
        "route": [{"at": [0, 1, 2], "weight": 5}], "tag": "#gold", "tags": ["#a", "#b"],
        "offset": [1, 2, 3]})")) << written.dump();

    // Starts from defaults that differ from e, so each match below must have come from the JSON.
    Everything copy;
    EXPECT_TRUE(Read(copy, written.dump().c_str()).empty());
    EXPECT_EQ(copy.kind, Kind::Zombie);
    EXPECT_EQ(copy.limit, 12);
    EXPECT_FALSE(copy.spare);
    EXPECT_EQ(copy.grid, e.grid);
    EXPECT_EQ(copy.speeds, e.speeds);
    EXPECT_EQ(copy.byStage, e.byStage);
    EXPECT_EQ(copy.route, e.route);
    EXPECT_EQ(copy.tag, e.tag);
    EXPECT_EQ(copy.tags, e.tags);
}

TEST(FieldVisitor, ErrorsNameTheWholePathAndLeaveTheFieldAsItWas) {
    // Each input holds a single mistake. Path steps are field names, map keys and zero-based list
    // indices: thing/grid/1/1 is the second number of the second row.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": 1.5})", "thing/kind: expected an enum value (integer)"},
        {R"({"limit": "many"})", "thing/limit: expected an integer"},
        {R"({"spare": {"weight": 2, "height": 1}})", "thing/spare/height: unknown field"},
        {R"({"grid": [[1], [2, "x"]]})", "thing/grid/1/1: expected an integer"},
        {R"({"grid": {"a": 1}})", "thing/grid: expected a list"},
        {R"({"speeds": {"slow": true}})", "thing/speeds/slow: expected a number"},
        {R"({"byStage": {"two": {}}})", "thing/byStage: map key 'two' is not an integer"},
        {R"({"byStage": {"2": {"at": [1, 2]}}})", "thing/byStage/2/at: expected an array of 3 numbers"},
        {R"({"route": [{"at": [0, 0, 0]}, 3]})", "thing/route/1: expected a record (JSON object)"},
        {R"({"tag": "gold"})", "thing/tag: expected a tag \"#text\""},
        {R"({"tags": ["#a", 1]})", "thing/tags/1: expected a tag \"#text\""},
        {R"({"offset": {"x": 9, "y": "up"}})", "thing/offset: expected numbers"},
        {R"({"colour": 1})", "thing/colour: unknown field"},
    };
    for (const Case& c : cases) {
        // Filled with values of its own, so that a read which cleared a container or stored the
        // good part before the mistake would change the JSON compared below. In the grid case the
        // row [1] is valid, yet the old {{7}} must stay.
        Everything e;
        e.limit = 4;
        e.grid = {{7}};
        e.byStage = {{1, {}}};
        e.route = {{}};
        e.tag = {"old"};
        const Json before = Write(e);
        const std::vector<std::string> errors = Read(e, c.json);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(Write(e), before) << c.json;
    }
}

TEST(FieldVisitor, OperationsTakeAndReturnCompoundValues) {
    Everything e;
    NullFieldContext ctx;
    // Lists offers every operation to the visitor, which runs the one whose name matches. called()
    // is expected to be true even when the arguments are refused, since it tells that the name was
    // found.
    auto call = [&](const char* method, const char* args) {
        FieldVisitor v = FieldVisitor::Caller(method, Json::parse(args), ctx);
        e.Lists(v);
        EXPECT_TRUE(v.called()) << method;
        return std::make_pair(v.result(), v.errors());
    };

    // The third point gives no weight and keeps the default 1, which meets the minimum of 1. Its
    // length of about 15.6 beats 1 and 5.
    auto [far, none] = call("Farthest", R"([[{"at": [1, 0, 0], "weight": 1}, {"at": [0, 5, 0], "weight": 1},
                                             {"at": [9, 9, 9]}], 1])");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(far, Json::parse(R"({"at": [9, 9, 9], "weight": 1})"));
    // With a minimum of 2 only the first point counts; the farther one has the default weight 1.
    auto [heavy, none2] = call("Farthest", R"([[{"at": [1, 0, 0], "weight": 3}, {"at": [0, 5, 0]}], 2])");
    EXPECT_EQ(heavy, Json::parse(R"({"at": [1, 0, 0], "weight": 3})"));

    auto [reset, ok] = call("Reset", "[2]");
    // An operation that returns void gives a null result.
    EXPECT_TRUE(reset.is_null());
    EXPECT_TRUE(ok.empty());
    EXPECT_EQ(e.kind, Kind::Bottle);

    auto [r1, wrongCount] = call("Reset", "[]");
    ASSERT_EQ(wrongCount.size(), 1u);
    EXPECT_EQ(wrongCount[0], "/Reset: expects 1 argument(s)");
    // null is valid for the optional second argument, so only the first one fails. Its path reads:
    // argument 0, list element 0, field at.
    auto [r2, wrongType] = call("Farthest", R"([[{"at": "here"}], null])");
    ASSERT_EQ(wrongType.size(), 1u);
    EXPECT_EQ(wrongType[0], "/Farthest argument 0/0/at: expected an array of 3 numbers");
}

TEST(FieldVisitor, ListsNamesOfFieldsAndOperations) {
    Everything e;
    // Needs neither JSON nor a context, since it only collects names.
    FieldVisitor lister = FieldVisitor::Lister();
    e.Reflect(lister);
    e.Lists(lister);
    EXPECT_EQ(lister.fieldNames(), (std::vector<std::string>{"kind", "limit", "spare", "grid", "speeds", "byStage",
                                                              "route", "tag", "tags", "offset"}));
    EXPECT_EQ(lister.methodNames(), (std::vector<std::string>{"Farthest", "Reset"}));
}

}  // namespace
}  // namespace qf::test
