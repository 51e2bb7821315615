/*
 * Follows a target from its first frame through the hits that end it. A hit method on TargetPrefab
 * changes some things at once, such as Shooted, the renderers and the reports to services, while
 * colliders, falls and debris change over the following updates. That is why the tests step time
 * with Frames and RunFor between a call and its checks. Targets hang under parent, debris
 * templates wait in a separate scene, and services records deaths, vibrations and sound cues for
 * comparison.
 */
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/targets/Chips.h"
#include "support/TargetStage.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace qf::test {
namespace {

// Adds builders for targets and debris to the stage fixture, and helpers that look at all
// components of a kind below an object.
class TargetHit : public TargetStageTest {
protected:
    // A target with two collider parts (layer 9) carrying meshes, and a "Mass" child.
    GameObject* MakeBreakable(const std::string& name = "Target_1", Transform* under = nullptr) {
        GameObject* go = scene->CreateGameObject(name, under ? under : parent->transform());
        // Rays in the tests start at (1, 2, 0) and go along +z, so moving this position would make
        // them miss.
        go->transform()->SetLocalPosition(Vector3(1, 2, 30));
        go->transform()->SetLocalScale(Vector3(2));
        // Marks the target as breakable; the animal test has to switch this off again.
        go->AddComponent<TargetPrefab>()->FragileCargo = true;
        go->AddComponent<TargetAnimation>();
        for (const char* part : {"Body", "Neck"}) {
            GameObject* p = scene->CreateGameObject(part, go->transform());
            p->SetLayer(9);
            p->AddComponent<BoxCollider>();
            p->AddComponent<MeshRenderer>();
        }
        // With the target's scale of 2 the offset of 0.5 becomes 1, so the mass sits at (1, 3, 30)
        // in the parent's space.
        scene->CreateGameObject("Mass", go->transform())->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        return go;
    }
    template <class T>
    std::vector<T*> All(GameObject* go) {
        // Components that are switched off must be in the list as well, or the checks for a
        // disabled state would have nothing to look at.
        std::vector<T*> out;
        go->GetComponentsInChildren(out, true);
        return out;
    }
    bool AllEnabled(const std::vector<Component*>& cs, bool enabled) {
        return std::all_of(cs.begin(), cs.end(), [&](Component* c) { return c->enabled() == enabled; });
    }
    template <class T>
    bool AllEnabled(GameObject* go, bool enabled) {
        auto list = All<T>(go);
        // An empty list counts as a failure. std::all_of is true for an empty range, so a target
        // without such parts would otherwise pass as enabled and as disabled.
        return !list.empty() && AllEnabled(std::vector<Component*>(list.begin(), list.end()), enabled);
    }
    // A debris template "ChipsFor" + number in an inert template scene: three pieces.
    GameObject* MakeDebrisTemplate(const std::string& name) {
        GameObject* root = templates.CreateGameObject(name);
        root->AddComponent<Chips>();
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = templates.CreateGameObject("Piece" + std::to_string(i), root->transform());
            // The pieces lie at x = -0.3, 0 and 0.3, all at the height of the target's mass. The
            // middle one is right at the burst centre and the outer two on either side of it.
            piece->transform()->SetLocalPosition(Vector3(static_cast<float>(i - 1) * 0.3f, 0.5f, 0));
            auto* box = piece->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.25f));
            piece->AddComponent<MeshRenderer>();
        }
        return root;
    }

    Scene templates{"templates", false};
};

TEST_F(TargetHit, OnItsFirstFrameATargetJoinsTheMatch) {
    GameObject* go = scene->CreateGameObject("Target_7");  // not below the target parent yet
    auto* t = go->AddComponent<TargetPrefab>();
    // Starts as already hit, so the check below proves that the first frame resets the flag. Tests
    // that hit a target therefore run a frame first.
    t->Shooted = true;
    Frames(1);
    EXPECT_FALSE(t->Shooted);
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    ASSERT_EQ(services.created.size(), 1u);
    EXPECT_EQ(services.created[0].get(), t);
    EXPECT_EQ(services.live, 1);
}

TEST_F(TargetHit, ADestroyingHitHidesTheTargetOnceAndForAll) {
    GameObject* go = MakeBreakable();
    auto* t = go->GetComponent<TargetPrefab>();
    Frames(1);
    t->ShootToDead();
    EXPECT_TRUE(t->Shooted);
    // The renderers are off as soon as the call returns, before another frame has run.
    EXPECT_TRUE(AllEnabled<MeshRenderer>(go, false));
    EXPECT_EQ(services.deaths, 1);
    EXPECT_EQ(services.vibrations, std::vector<int>{50});
    Frames(1);
    EXPECT_TRUE(AllEnabled<Collider>(go, false)) << "its colliders follow on the next update";

    t->ShootToDead();  // a second hit on a dead target
    EXPECT_EQ(services.deaths, 1);
    EXPECT_EQ(services.vibrations.size(), 1u);
}

TEST_F(TargetHit, ALayeredTargetLosesALayerPerHitAndDiesOnTheLast) {
    GameObject* go = MakeBreakable("Target_37");
    auto* t = go->GetComponent<TargetPrefab>();
    t->SetBaby = true;
    auto* motion = go->GetComponent<TargetAnimation>();
    // Read after SetBaby is set, since the outer scale and score are applied just for layered
    // targets. The scale goes from the 2 given by MakeBreakable to 1.
    ASSERT_TRUE(motion->StrDataToTargetAnimation(
        "[BabyOutsideScale:1] [BabyOutsideScore:1] [BabyLayerNumber:3] [BabyOnceLayerScore:2] [BabyOnceLayerScale:0.2]"));
    EXPECT_EQ(t->Score, 1);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1));
    Frames(1);

    std::vector<int> scores;
    std::vector<float> scales;
    for (int hit = 1; hit <= 3; ++hit) {
        // Taken before the hit, because this is the score the hit is worth. It grows by 2 per lost
        // layer: 1, then 3, then 5.
        scores.push_back(t->Score);
        t->ShootToDead();
        Frames(1);
        // Hits one and two each take 0.2 off the scale, giving 0.8 and 0.6. The third uses up the
        // last of the three layers, so no scale is noted and the target stays gone.
        if (hit < 3) {
            scales.push_back(go->transform()->localScale().x);
            EXPECT_FALSE(t->Shooted) << hit;
            EXPECT_TRUE(AllEnabled<MeshRenderer>(go, true)) << "it comes back at once, hit " << hit;
            EXPECT_TRUE(AllEnabled<Collider>(go, true)) << "and can be hit again, hit " << hit;
            RaycastHit ray;
            // Goes beyond the enabled flags: the physics world itself must find the target on
            // layer 9 again.
            EXPECT_TRUE(Physics::Raycast(Vector3(1, 2, 0), Vector3(0, 0, 1), 100, 1u << 9, ray)) << hit;
            EXPECT_EQ(services.deaths, 0);
        }
    }
    EXPECT_EQ(scores, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_NEAR(scales[0], 0.8f, 1e-5);
    EXPECT_NEAR(scales[1], 0.6f, 1e-5);
    EXPECT_EQ(services.deaths, 1);
    EXPECT_TRUE(t->Shooted);
    EXPECT_TRUE(AllEnabled<MeshRenderer>(go, false));
    EXPECT_TRUE(AllEnabled<Collider>(go, false));
    t->ShootToDead();
    EXPECT_EQ(services.deaths, 1) << "reported dead once";
}

TEST_F(TargetHit, ABreakableRingTargetTipsBackAndLetsArrowsThrough) {
    GameObject* go = MakeBreakable("Target_33");
    // A turn of 20 degrees about y shows that tipping back keeps the way the target faces.
    go->transform()->SetLocalEulerAngles(Vector3(0, 20, 0));
    auto* t = go->GetComponent<TargetPrefab>();
    t->ScoringRing = true;
    Frames(1);
    RaycastHit hit;
    const Vector3 eye(1, 2, 0);
    // The same ray must hit while the target stands, or the miss after the fall would prove
    // nothing.
    ASSERT_TRUE(Physics::Raycast(eye, Vector3(0, 0, 1), 100, 1u << 9, hit));
    t->ScoringRingToDead();
    EXPECT_TRUE(t->Shooted);
    Frames(1);
    EXPECT_TRUE(AllEnabled<Collider>(go, false));
    EXPECT_FALSE(Physics::Raycast(eye, Vector3(0, 0, 1), 100, 1u << 9, hit)) << "later arrows fly through";
    RunFor(0.25f);
    const Quaternion fallen = math::Euler(80, 20, 0);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared; 1 means the same pose.
    EXPECT_NEAR(std::abs(glm::dot(go->transform()->localRotation(), fallen)), 1.0f, 1e-5);
    EXPECT_TRUE(AllEnabled<MeshRenderer>(go, true)) << "it stays in sight, knocked over";
}

TEST_F(TargetHit, CollidersComeBackTwoSecondsAfterAClearIsLifted) {
    GameObject* go = MakeBreakable();
    auto* t = go->GetComponent<TargetPrefab>();
    Frames(1);
    // Clearing switches the colliders off by the next frame without any hit on the target.
    t->ClearCollision(true);
    Frames(1);
    EXPECT_TRUE(AllEnabled<Collider>(go, false));
    t->ClearCollision(false);
    EXPECT_FALSE(t->Shooted);
    // The two runs straddle the delay: at 1.9 seconds the colliders are still off, at 2.1 they are
    // back. Shooted, in contrast, is already false right after the call.
    RunFor(1.9f);
    EXPECT_TRUE(AllEnabled<Collider>(go, false));
    RunFor(0.2f);
    EXPECT_TRUE(AllEnabled<Collider>(go, true));
    EXPECT_EQ(scene->FindByName("wait"), nullptr) << "the wait object is removed";
}

TEST_F(TargetHit, DebrisBurstsFromTheMassAndIsGoneAfterTwoSeconds) {
    // Debris is looked up by the target's object name. The template stays in its own scene, so
    // finding "ChipsFor1" in the stage scene later means a copy was made.
    services.chips["Target_1"] = MakeDebrisTemplate("ChipsFor1");
    services.worldColor = Color(0.2f, 0.3f, 0.4f, 1);
    GameObject* go = MakeBreakable("Target_1");
    Frames(1);
    go->GetComponent<TargetPrefab>()->ShootToDead();

    GameObject* debris = scene->FindByName("ChipsFor1");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->transform()->parent(), parent->transform());
    // The debris takes over the target's place and scale, so its pieces start where the target
    // stood.
    EXPECT_EQ(debris->transform()->localPosition(), Vector3(1, 2, 30));
    EXPECT_EQ(debris->transform()->localScale(), Vector3(2));
    auto* chips = debris->GetComponent<Chips>();
    ASSERT_EQ(chips->ChipList.size(), 3u);
    EXPECT_EQ(chips->TargetMass.get(), go->transform()->Find("Mass")->gameObject());
    std::vector<Vector3> start;
    for (const Ref<Transform>& piece : chips->ChipList) {
        auto* body = piece->gameObject()->GetComponent<Rigidbody>();
        // The template pieces have no Rigidbody; it is added when the debris bursts.
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), 1);
        EXPECT_TRUE(body->useGravity());
        EXPECT_FLOAT_EQ(body->drag(), 0);
        EXPECT_FLOAT_EQ(body->angularDrag(), 0);
        EXPECT_EQ(piece->gameObject()->layer(), 0);
        EXPECT_EQ(piece->gameObject()->GetComponent<MeshRenderer>()->material()->color, services.worldColor);
        // Noted before any further frame runs, as the comparison below needs the places before the
        // push.
        start.push_back(piece->position());
    }
    GameObject* sphere = scene->FindByName("sphere");
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->transform()->position(), go->transform()->Find("Mass")->position());
    RunFor(0.15f);
    EXPECT_EQ(scene->FindByName("sphere"), nullptr) << "the sphere goes when it has grown";
    RunFor(0.5f);
    ASSERT_TRUE(chips);
    // The outer pieces are shoved sideways, away from the burst centre.
    const Vector3 centre = go->transform()->Find("Mass")->position();
    // The middle piece is left out because it starts at the centre's x and has no sideways
    // direction to be pushed in. The outer ones start 0.3 times the scale of 2, so 0.6 away, and
    // must get beyond 0.7.
    for (size_t i : {size_t{0}, size_t{2}}) {
        const float before = std::abs(start[i].x - centre.x);
        const float after = std::abs(chips->ChipList[i]->position().x - centre.x);
        EXPECT_GT(after, before + 0.1f) << i;
    }
    // Together with the 0.15 and 0.5 above this makes 2.05 seconds, just past the two seconds the
    // debris lasts.
    RunFor(1.4f);
    EXPECT_EQ(scene->FindByName("ChipsFor1"), nullptr);
    EXPECT_EQ(scene->FindByName("wait"), nullptr);
}

TEST_F(TargetHit, LayeredDebrisGoesToLayerThirteen) {
    services.chips["Target_37"] = MakeDebrisTemplate("ChipsFor37");
    GameObject* go = MakeBreakable("Target_37");
    go->GetComponent<TargetPrefab>()->SetBaby = true;
    // With two layers the first hit is not the last one, yet debris bursts all the same. Its
    // pieces go to layer 13 instead of the 0 that plain targets use.
    go->GetComponent<TargetAnimation>()->BabyLayerNumber = 2;
    Frames(1);
    go->GetComponent<TargetPrefab>()->ShootToDead();
    auto* chips = scene->FindByName("ChipsFor37")->GetComponent<Chips>();
    for (const Ref<Transform>& piece : chips->ChipList) EXPECT_EQ(piece->gameObject()->layer(), 13);
}

TEST_F(TargetHit, ATargetWithoutDebrisJustVanishes) {
    // services.chips has no entry for this name, so neither the pieces nor the sphere that pushes
    // them appear. The hit still counts.
    GameObject* go = MakeBreakable("Target_12");
    Frames(1);
    go->GetComponent<TargetPrefab>()->ShootToDead();
    EXPECT_EQ(scene->FindByName("sphere"), nullptr);
    EXPECT_TRUE(go->GetComponent<TargetPrefab>()->Shooted);
}

TEST_F(TargetHit, EachMaterialHasItsHitSound) {
    // The cue hangs on the whole object name. "Target_210" begins like "Target_21" and "Target_7
    // (1)" like "Target_7", yet both stay silent, so comparing the start of the name would be
    // wrong.
    const std::pair<const char*, std::optional<AudioEnum>> cases[] = {
        {"Target_21", AudioEnum::射中犀牛音效},   {"Target_22", AudioEnum::射中熊音效},
        {"Target_27", AudioEnum::射中熊音效},     {"Target_23", AudioEnum::射中兔子音效},
        {"Target_24", AudioEnum::射中狮子音效},   {"Target_25", AudioEnum::射中鹿音效},
        {"Target_26", AudioEnum::射中老鹰音效},   {"Target_7", AudioEnum::射中木板的音效},
        {"Target_43", AudioEnum::射中木板的音效}, {"Target_4", AudioEnum::射中水果的音效},
        {"Target_31", AudioEnum::射中水果的音效}, {"Target_1", AudioEnum::射中酒瓶的音效},
        {"Target_3", AudioEnum::射中酒瓶的音效},  {"Target_14", AudioEnum::射中盘子的音效},
        {"Target_20", AudioEnum::射中盘子的音效},
        {"Target_28", std::nullopt}, {"Target_7 (1)", std::nullopt}, {"Target_210", std::nullopt},
    };
    for (const auto& [name, cue] : cases) {
        // The list is shared by all passes, so it is emptied to hold just this target's cue.
        services.cues.clear();
        GameObject* go = scene->CreateGameObject(name, parent->transform());
        go->AddComponent<TargetPrefab>()->SetAudio();
        EXPECT_EQ(services.cues, cue ? std::vector<AudioEnum>{*cue} : std::vector<AudioEnum>{}) << name;
    }
}

TEST_F(TargetHit, AnAnimalDiesOnceFallsAndCries) {
    GameObject* go = MakeBreakable("Target_22");
    auto* t = go->GetComponent<TargetPrefab>();
    // MakeBreakable sets FragileCargo, so it is taken back to make this purely an animal.
    t->FragileCargo = false;
    t->Animal = true;
    Frames(1);
    t->AnimalDead();
    EXPECT_TRUE(t->Shooted);
    EXPECT_TRUE(go->GetComponent<TargetAnimation>()->TrueDead);
    EXPECT_EQ(services.deaths, 1);
    EXPECT_EQ(services.cues, std::vector<AudioEnum>{AudioEnum::射中熊音效});
    // A second call must add neither a death nor a sound.
    t->AnimalDead();
    EXPECT_EQ(services.deaths, 1);
    EXPECT_EQ(services.cues.size(), 1u);
    RunFor(0.3f);
    // The animal started at a height of 2 and has come down to 0 within the 0.3 seconds.
    EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-4);
}

TEST_F(TargetHit, TheRecordsFieldsAndOperationsAreListed) {
    GameObject* go = MakeBreakable();
    auto* t = go->GetComponent<TargetPrefab>();
    // Reflect serves three purposes depending on the visitor passed in: listing names, calling an
    // operation and writing the fields to JSON. A member left out of Reflect would be missing from
    // all three.
    FieldVisitor lister = FieldVisitor::Lister();
    t->Reflect(lister);
    for (const char* field : {"Score", "FragileCargo", "Balloon", "SetBaby", "AnimationNumber", "ScoringRing", "Animal", "Shooted"})
        EXPECT_NE(std::find(lister.fieldNames().begin(), lister.fieldNames().end(), field), lister.fieldNames().end()) << field;
    for (const char* op : {"ShootToDead", "ScoringRingToDead", "AnimalDead", "SetAudio", "ClearCollision", "ClearMeshAndCollision"})
        EXPECT_NE(std::find(lister.methodNames().begin(), lister.methodNames().end(), op), lister.methodNames().end()) << op;

    // The first frame sets Shooted to false, so it has to pass before the call; after it, the flag
    // can only come from the hit.
    Frames(1);
    NullFieldContext none;
    const Json noArguments = Json::array();
    // The operation is picked by its name as text, with an empty array since it takes no
    // arguments. called() tells whether Reflect came across that name.
    FieldVisitor call = FieldVisitor::Caller("ShootToDead", noArguments, none);
    t->Reflect(call);
    EXPECT_TRUE(call.called());
    EXPECT_TRUE(t->Shooted);
    Json out;
    FieldVisitor writer = FieldVisitor::Writer(out, none);
    t->Reflect(writer);
    EXPECT_EQ(out["Shooted"], true);
}

}  // namespace
}  // namespace qf::test
