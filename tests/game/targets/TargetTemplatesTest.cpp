// The authored target templates (assets/prefabs/Target_*.json) and their debris.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/targets/Chips.h"
#include "support/TargetStage.h"
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qf::test {
namespace {

// The kind of a template selects its expected flags through FlagsOf and also the further checks:
// ring names, animal parts, layers and debris.
enum class Kind { Ring, BreakableRing, Breakable, Board, Balloon, Layered, Animal };

// The flags each kind of target carries (the arrow and the hit operations go by them).
struct Flags {
    // FlagsOf fills these by position, so the order here must match its initialisers.
    bool ScoringRing, FragileCargo, Balloon, SetBaby, Animal;
};

Flags FlagsOf(Kind kind) {
    switch (kind) {
        case Kind::Ring: return {true, false, false, false, false};
        case Kind::BreakableRing: return {true, true, false, false, false};  // tips back when struck
        // Unlike a breakable ring, which carries the same flag, this kind must also have a debris
        // template.
        case Kind::Breakable: return {false, true, false, false, false};
        case Kind::Board: return {false, false, false, false, false};        // the arrow sticks in it
        case Kind::Balloon: return {false, false, true, false, false};
        // A hit bursts the outer layer (breakable) and the target comes back smaller (layered).
        case Kind::Layered: return {false, true, false, true, false};
        case Kind::Animal: return {false, false, false, false, true};
    }
    // Reached only for a value outside the enumeration, and then no flag is set.
    return {};
}

// The number is the n in both Target_n and ChipsForn.
struct Template {
    int number;
    Kind kind;
};

// What every target template is meant to be (docs/targets.md).
const Template kTemplates[] = {
    {1, Kind::Breakable},  {2, Kind::Breakable},  {3, Kind::Breakable},      // bottles
    {4, Kind::Breakable},  {5, Kind::Breakable},  {9, Kind::Breakable},      // fruit
    {10, Kind::Breakable}, {29, Kind::Breakable}, {30, Kind::Breakable}, {31, Kind::Breakable},
    {14, Kind::Breakable}, {15, Kind::Breakable}, {16, Kind::Breakable}, {17, Kind::Breakable},  // plates
    {18, Kind::Breakable}, {19, Kind::Breakable}, {20, Kind::Breakable},
    {6, Kind::Ring},       {7, Kind::Ring},       {8, Kind::Ring},           {11, Kind::Ring},
    {33, Kind::BreakableRing},
    {34, Kind::Breakable}, {35, Kind::Breakable}, {36, Kind::Breakable}, {40, Kind::Breakable},  // wood
    {43, Kind::Board},     {37, Kind::Layered},
    {12, Kind::Balloon},   {13, Kind::Balloon},   {38, Kind::Balloon},
    {21, Kind::Animal},    {22, Kind::Animal},    {23, Kind::Animal},        {24, Kind::Animal},
    {25, Kind::Animal},    {26, Kind::Animal},    {27, Kind::Animal},        {28, Kind::Animal},
    {32, Kind::Animal},
};

// Returns a pointer into the static table, or null for a number that has no row, such as 39.
// Callers use the null to report an unlisted template.
const Template* Meant(int number) {
    for (const Template& t : kTemplates)
        if (t.number == number) return &t;
    return nullptr;
}

std::optional<int> Number(const std::string& name) {
    int v = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    // The whole text has to be a number. "10" gives 10, while "Big", "7b" and an empty name give
    // nothing, because parsing fails or stops before the end.
    if (ec != std::errc() || p != name.data() + name.size()) return std::nullopt;
    return v;
}

// The root itself has depth 0 and its direct children 1. If t is not below root, the loop runs to
// the top of the hierarchy and counts all the levels it passes.
int Depth(const Transform* t, const Transform* root) {
    int d = 0;
    for (; t && t != root; t = t->parent()) ++d;
    return d;
}

class TargetTemplates : public TargetStageTest {
protected:
    void SetUp() override {
        TargetStageTest::SetUp();
        // Points the loader at the project's own assets, so the tests read the authored templates.
        Resources::SetRoot(QF_ASSETS_DIR);
    }
    static std::vector<Collider*> Colliders(GameObject* go) {
        std::vector<Collider*> out;
        go->GetComponentsInChildren(out, true);
        return out;
    }
    GameObject* Place(const std::string& name, Vector3 at) {
        GameObject* original = Resources::LoadPrefab(name);
        EXPECT_NE(original, nullptr) << name;
        // A missing template is recorded as a failure and gives null. Callers must assert on the
        // result before using it.
        if (!original) return nullptr;
        GameObject* t = Instantiate(original, parent->transform());
        t->transform()->SetLocalPosition(at);
        // The stage runs after the position is set, so the target is in its place before a test
        // casts rays at it.
        Frames(2);
        return t;
    }
    // Names of the layer-9 colliders a ray along +Z from `from` passes.
    std::vector<std::string> Pierced(Vector3 from) {
        std::vector<std::string> names;
        // The mask has only bit 9 set, so other layers are ignored. Rays start at z = 0 and the
        // targets stand at 30 or 40, well within the 200 units.
        for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3(0, 0, 1), 200.0f, 1u << 9))
            names.push_back(hit.collider->gameObject()->name());
        return names;
    }
};

TEST_F(TargetTemplates, EveryTemplateIsATargetOfItsKind) {
    for (const Template& t : kTemplates) {
        const std::string name = "Target_" + std::to_string(t.number);
        SCOPED_TRACE(name);
        GameObject* go = Resources::LoadPrefab(name);
        // A failed assertion ends the whole test and not just this round, so the templates after
        // it go unchecked until it is mended. The trace above names the one concerned.
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), name);
        auto* prefab = go->GetComponent<TargetPrefab>();
        ASSERT_NE(prefab, nullptr);
        ASSERT_NE(go->GetComponent<TargetAnimation>(), nullptr);
        EXPECT_NE(go->transform()->Find("Mass"), nullptr);
        const Flags want = FlagsOf(t.kind);
        EXPECT_EQ(prefab->ScoringRing, want.ScoringRing);
        EXPECT_EQ(prefab->FragileCargo, want.FragileCargo);
        EXPECT_EQ(prefab->Balloon, want.Balloon);
        EXPECT_EQ(prefab->SetBaby, want.SetBaby);
        EXPECT_EQ(prefab->Animal, want.Animal);

        const auto colliders = Colliders(go);
        ASSERT_FALSE(colliders.empty());
        for (Collider* c : colliders) {
            EXPECT_EQ(c->gameObject()->layer(), 9) << c->gameObject()->name();
            const int depth = Depth(c->transform(), go->transform());
            // A collider may not sit on the template's root; it belongs one to four levels below
            // it.
            EXPECT_GE(depth, 1);
            EXPECT_LE(depth, 4);
        }
        std::vector<MeshRenderer*> meshes;
        go->GetComponentsInChildren(meshes, true);
        EXPECT_FALSE(meshes.empty());

        if (t.kind == Kind::Ring || t.kind == Kind::BreakableRing) {
            // A multiset keeps duplicates, so a ring with two colliders fails here, where a plain
            // set would hide it.
            std::multiset<std::string> rings;
            for (Collider* c : colliders) rings.insert(c->gameObject()->name());
            EXPECT_EQ(rings, (std::multiset<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        }
        if (t.kind == Kind::Animal) {
            bool zero = false;
            for (Collider* c : colliders) {
                // An animal's score stands in the name of the collider's parent, as in "10/Head".
                // A collider placed directly under the root would have the template itself as
                // parent, and a name like "Target_21" is no number.
                Transform* partObject = c->transform()->parent();
                auto value = Number(partObject->gameObject()->name());
                ASSERT_TRUE(value.has_value()) << "part " << partObject->gameObject()->name();
                zero = zero || *value == 0;
                // The scoring part, not the collider, is measured here: it lies directly under the
                // root or one level deeper.
                const int depth = Depth(partObject, go->transform());
                EXPECT_TRUE(depth == 1 || depth == 2);
            }
            EXPECT_TRUE(zero) << "an animal has a part that scores nothing";
        }
        if (t.kind == Kind::Layered) {
            // The target can only come back smaller if a layer is left after the first hit.
            EXPECT_GT(go->GetComponent<TargetAnimation>()->BabyLayerNumber, 1);
        }
    }
}

// Every template the generator writes, and every one the game scene lists, is in the table above,
// so a new template is checked against its kind too.
TEST_F(TargetTemplates, EveryGeneratedTemplateHasAKindToBeCheckedAgainst) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_ASSETS_DIR) / "prefabs")) {
        const std::string stem = entry.path().stem().string();
        // Searching backward from position 0 can match only at the start, so this is a prefix
        // test. It passes over the ChipsFor files; the 7 characters of "Target_" are cut off
        // below.
        if (entry.path().extension() != ".json" || stem.rfind("Target_", 0) != 0) continue;
        ++files;
        const auto number = Number(stem.substr(7));
        ASSERT_TRUE(number.has_value()) << stem;
        EXPECT_NE(Meant(*number), nullptr) << stem << " has no kind in the table";
    }
    // Each file has a row by the check above, so equal counts also mean that no row is without its
    // file.
    EXPECT_EQ(files, static_cast<int>(std::size(kTemplates)));
    std::ifstream scene(std::filesystem::path(QF_ASSETS_DIR) / "scenes" / "GameScene.json");
    std::stringstream text;
    text << scene.rdbuf();
    const std::string all = text.str();
    // The templates the scene places ({"prefab": "Target_n"}); icon names such as Target_Big are not templates.
    const std::string key = "\"prefab\": \"Target_";
    // Continues one character after the last match, so every entry is visited. The key contains
    // the exact spacing after the colon, and the scene text has to keep it.
    for (size_t at = all.find(key); at != std::string::npos; at = all.find(key, at + 1)) {
        // The key ends with "Target_", so going back 7 from its end includes that prefix in the
        // name. The text up to the next quote then gives, for example, "Target_12".
        const size_t start = at + key.size() - 7;
        const std::string name = all.substr(start, all.find('"', start) - start);
        const auto number = Number(name.substr(7));
        ASSERT_TRUE(number.has_value()) << name;
        EXPECT_NE(Meant(*number), nullptr) << "the game scene lists " << name;
    }
}

TEST_F(TargetTemplates, BreakableTargetsHaveDebrisCutIntoPieces) {
    for (const Template& t : kTemplates) {
        // Breakable rings are left out although they carry the fragile flag: they tip back when
        // struck and need no debris.
        if (t.kind != Kind::Breakable && t.kind != Kind::Balloon && t.kind != Kind::Layered) continue;
        const std::string name = "ChipsFor" + std::to_string(t.number);
        SCOPED_TRACE(name);
        GameObject* go = Resources::LoadPrefab(name);
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->GetComponent<Chips>(), nullptr);
        ASSERT_GE(go->transform()->childCount(), 2);
        // Only direct children count as pieces, and each needs its own collider and mesh. A piece
        // on layer 9 would be found by the same rays that look for targets.
        for (Transform* piece : go->transform()->children()) {
            EXPECT_NE(piece->gameObject()->GetComponent<Collider>(), nullptr) << piece->gameObject()->name();
            EXPECT_NE(piece->gameObject()->GetComponent<MeshRenderer>(), nullptr) << piece->gameObject()->name();
            EXPECT_NE(piece->gameObject()->layer(), 9) << "debris is never hit by arrows";
        }
    }
}

TEST_F(TargetTemplates, ARingTargetIsScoredByTheHighestRingTouched) {
    ASSERT_NE(Place("Target_7", Vector3(0, 0, 30)), nullptr);
    // The board's face has radius 1 around (0, 1.5) and ring k covers radii up to (11 - k) / 10.
    auto best = [&](Vector3 from) {
        int top = 0;
        // A name that is no number counts as -1 and cannot raise the result, so 0 means that no
        // scoring ring was touched.
        for (const std::string& n : Pierced(from)) top = std::max(top, Number(n).value_or(-1));
        return top;
    };
    EXPECT_EQ(best(Vector3(0.02f, 1.51f, 0)), 10);
    EXPECT_EQ(Pierced(Vector3(0.02f, 1.51f, 0)).size(), 10u) << "a central arrow touches every ring";
    // At radius 0.35 the arrow lies inside ring 7, which reaches 0.4, and outside ring 8, which
    // ends at 0.3.
    EXPECT_EQ(best(Vector3(0.35f, 1.5f, 0)), 7);
    // Radius 0.95 is within ring 1 only, since ring 2 ends at 0.9.
    EXPECT_EQ(best(Vector3(0, 1.5f - 0.95f, 0)), 1);
    EXPECT_EQ(best(Vector3(1.2f, 1.5f, 0)), 0) << "beside the board";
}

// The rings of every ring target: the gold in front and each wider ring a little behind the one
// inside it, so an arrow meets the innermost ring it touches first and stops with it in its list.
// The discs' triangles meet on lines through the centre; arrows along them touch every ring too.
TEST_F(TargetTemplates, EveryRingTargetMeetsAnArrowWithItsInnermostRingFirst) {
    int x = -8;
    for (const Template& t : kTemplates) {
        if (!FlagsOf(t.kind).ScoringRing) continue;
        const std::string name = "Target_" + std::to_string(t.number);
        SCOPED_TRACE(name);
        GameObject* board = Place(name, Vector3(static_cast<float>(x), 0, 30));
        // Moves on only for ring targets. The five boards stand at x = -8, -4, 0, 4 and 8, which
        // keeps a ray aimed at one from meeting its neighbour.
        x += 4;
        ASSERT_NE(board, nullptr);
        Transform* bull = board->transform()->Find("10");
        ASSERT_NE(bull, nullptr);
        for (int ring = 1; ring < 10; ++ring) {
            const Transform* inner = board->transform()->Find(std::to_string(ring + 1));
            const Transform* outer = board->transform()->Find(std::to_string(ring));
            ASSERT_TRUE(inner && outer);
            // Arrows fly toward +Z, so the smaller z is the one met first.
            EXPECT_LT(inner->position().z, outer->position().z) << "ring " << ring + 1 << " stands in front of " << ring;
        }
        const Vector3 centre = bull->position();
        // One ray goes straight ahead and one slants down from a height of 6.8. The rings stand
        // slightly apart in depth, so a slanted path has to touch all ten in the right order too.
        for (const Vector3& from : {Vector3(centre.x, centre.y, 0), Vector3(0, 6.8f, 0)}) {
            const Vector3 dir = glm::normalize(centre - from);
            const auto hits = Physics::RaycastAll(from, dir, 200.0f, 1u << 9);
            ASSERT_EQ(hits.size(), 10u) << "an arrow through the centre touches every ring";
            // The first hit in the list has to be the nearest one, which is the gold.
            EXPECT_EQ(hits.front().collider->gameObject()->name(), "10");
            // Straight down the lines through the centre on which the discs' triangles meet.
            for (float off : {0.03f, 0.17f, 0.33f}) {
                for (const Vector3& aim : {centre + Vector3(0, off, 0), centre - Vector3(0, off, 0),
                                           centre + Vector3(off, 0, 0), centre - Vector3(off, 0, 0)}) {
                    const Vector3 start(aim.x, aim.y, 0);
                    // A ray exactly on a shared triangle edge could be missed or counted twice.
                    // Moving it by 0.001 in x and y takes it off the edge without crossing into
                    // another ring, so both counts must agree.
                    EXPECT_EQ(Pierced(start).size(), Pierced(start + Vector3(0.001f, 0.001f, 0)).size())
                        << "off " << off;
                }
            }
        }
    }
}

TEST_F(TargetTemplates, AnArrowThroughAnAnimalsHeadFindsThePartWorthTen) {
    GameObject* rhino = Place("Target_21", Vector3(0, 0, 40));
    ASSERT_NE(rhino, nullptr);
    // The path leads through the part named "10" to its collider, so the name of the collider's
    // parent gives the value looked for below.
    const Vector3 head = rhino->transform()->Find("10/Head")->position();
    bool found = false;
    for (const RaycastHit& hit : Physics::RaycastAll(Vector3(head.x, head.y, 0), Vector3(0, 0, 1), 200, 1u << 9))
        found = found || hit.collider->transform()->parent()->gameObject()->name() == "10";
    EXPECT_TRUE(found);
}

TEST_F(TargetTemplates, ABrokenBottleBurstsIntoItsPieces) {
    // Debris is looked up by the name of the target, so the entry must be there before the bottle
    // is broken.
    services.chips["Target_1"] = Resources::LoadPrefab("ChipsFor1");
    GameObject* bottle = Place("Target_1", Vector3(0, 0, 30));
    ASSERT_NE(bottle, nullptr);
    bottle->GetComponent<TargetPrefab>()->ShootToDead();
    GameObject* debris = scene->FindByName("ChipsFor1");
    ASSERT_NE(debris, nullptr);
    // Every child of the debris object has to be listed as a chip, with none left out.
    EXPECT_EQ(debris->GetComponent<Chips>()->ChipList.size(), static_cast<size_t>(debris->transform()->childCount()));
    // The debris clears itself away, and after 2.1 s the scene must no longer hold it.
    RunFor(2.1f);
    EXPECT_EQ(scene->FindByName("ChipsFor1"), nullptr);
}

}  // namespace
}  // namespace qf::test
