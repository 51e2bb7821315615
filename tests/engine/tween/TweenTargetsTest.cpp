/*
 * Checks how tweens and timers are bound to a target, and what callbacks may do while an update is
 * running. Killing, pausing or destroying a GameObject also covers what is bound to its transform
 * and components, while naming a component covers only its own tweens. The later tests create,
 * kill or destroy from inside setters and completions, then use active counts and callback
 * counters to show that the running pass copes.
 */
#include "TweenFixture.h"

namespace qf {
namespace {

using test::TweenTest;

// A component to own tweens and timers.
class Owner : public Component {
    QF_COMPONENT(Owner)
public:
    float value = 0.0f;
};

TEST_F(TweenTest, KillByAGameObjectReachesItsTransformsAndComponentsTweens) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    Owner* owner = a->AddComponent<Owner>();
    int done = 0;
    Tweens::LocalMoveX(a->transform(), 5.0f, 1.0f);
    Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tweens::To(owner, [owner] { return owner->value; }, [owner](float v) { owner->value = v; }, 1.0f, 1.0f);
    Timers::After(owner, 0.5f, [&] { ++done; });
    TweenHandle other = Tweens::LocalMoveX(b->transform(), 5.0f, 1.0f);

    // Two transform tweens, the component's tween and its timer make 4: a timer counts like a
    // tween.
    EXPECT_EQ(4, Tweens::Kill(a));
    Advance(1.0f);
    EXPECT_FLOAT_EQ(0.0f, a->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(0.0f, owner->value);
    EXPECT_EQ(0, done);
    EXPECT_FALSE(other.IsActive());  // finished normally
    EXPECT_FLOAT_EQ(5.0f, b->transform()->localPosition().x);
}

TEST_F(TweenTest, KillByAComponentReachesOnlyItsOwnTweens) {
    GameObject* go = scene.CreateGameObject("go");
    Owner* owner = go->AddComponent<Owner>();
    Tweens::To(owner, [owner] { return owner->value; }, [owner](float v) { owner->value = v; }, 1.0f, 1.0f);
    TweenHandle move = Tweens::LocalMoveX(go->transform(), 5.0f, 1.0f);
    EXPECT_EQ(1, Tweens::Kill(owner));
    EXPECT_TRUE(move.IsActive());
    // Null matches no target, so nothing is killed and the count is 0.
    EXPECT_EQ(0, Tweens::Kill(nullptr));
}

TEST_F(TweenTest, KillByTargetWithCompleteJumpsToTheEnds) {
    GameObject* go = scene.CreateGameObject("go");
    int done = 0;
    Tweens::LocalMove(go->transform(), {1, 2, 3}, 1.0f).OnComplete([&] { ++done; });
    Tweens::LocalRotate(go->transform(), {0, 90, 0}, 1.0f).SetDelay(2.0f).OnComplete([&] { ++done; });
    Advance(0.1f);
    // The rotation is still in its 2 s delay, yet it is counted, jumps to its end and runs its
    // completion like the running move.
    EXPECT_EQ(2, Tweens::Kill(go, true));
    ExpectVec({1, 2, 3}, go->transform()->localPosition());
    ExpectVec({0, 90, 0}, go->transform()->localEulerAngles());
    EXPECT_EQ(2, done);
}

TEST_F(TweenTest, PauseAndResumeByTarget) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    Tweens::LocalMoveX(a->transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(b->transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25f);
    EXPECT_EQ(1, Tweens::Pause(a));
    Advance(0.25f);
    // `a` stood still at a quarter, 0.25 * 4 = 1, while `b` went on to 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(1.0f, a->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(2.0f, b->transform()->localPosition().x);
    EXPECT_EQ(1, Tweens::Resume(a));
    Advance(0.25f);
    EXPECT_FLOAT_EQ(2.0f, a->transform()->localPosition().x);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
    GameObject* go = scene.CreateGameObject("go");
    Owner* owner = go->AddComponent<Owner>();
    int writes = 0, done = 0;
    // The getter and setter touch only locals of the test, never the owner, so writes can still be
    // counted after the owner is gone.
    Tweens::To(owner, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).OnComplete([&] { ++done; });
    TweenHandle move = Tweens::LocalMoveX(go->transform(), 5.0f, 1.0f).OnComplete([&] { ++done; });
    Timers::After(go, 0.5f, [&] { ++done; });
    // Stops before the timer's 0.5 s, so it is still pending when its target is destroyed.
    Advance(0.25f);
    const int before = writes;
    DestroyImmediate(go);
    EXPECT_FALSE(move.IsActive());
    move.Kill(true);  // nothing to complete on a dead target
    // Long enough for both tweens and the timer to have finished had any survived, and it also
    // lets the pass sweep them out of the active count.
    Advance(1.0f);
    EXPECT_EQ(before, writes);
    EXPECT_EQ(0, done);
    EXPECT_EQ(0u, Tweens::ActiveCount());
}

TEST_F(TweenTest, ADeferredDestroyStopsTheTweensAfterTheFrame) {
    GameObject* go = scene.CreateGameObject("go");
    TweenHandle move = Tweens::LocalMoveX(go->transform(), 5.0f, 1.0f);
    Destroy(go);
    Advance(0.1f);
    EXPECT_TRUE(move.IsActive());  // the object lives until the end of the frame
    // Carries out the deferred destroy, as the end of a frame would.
    scene.FlushDestroyed(0.0f);
    Advance(0.1f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, TimersFireOnceAfterTheirGameTime) {
    GameObject* go = scene.CreateGameObject("go");
    int fired = 0;
    TweenHandle h = Timers::After(go, 1.5f, [&] { ++fired; });
    Advance(1.4f, 14);
    EXPECT_EQ(0, fired);
    Tweens::Update(0.0f, 5.0f);  // time scale 0: timers wait
    EXPECT_EQ(0, fired);
    // 1.4 + 0.1 reaches the 1.5 s; the 5 s of unscaled time added nothing.
    Advance(0.1f);
    EXPECT_EQ(1, fired);
    EXPECT_FALSE(h.IsActive());
    Advance(5.0f);
    EXPECT_EQ(1, fired);
}

TEST_F(TweenTest, TimersAreKilledByTheirTarget) {
    GameObject* go = scene.CreateGameObject("go");
    Owner* owner = go->AddComponent<Owner>();
    int fired = 0;
    Timers::After(owner, 1.0f, [&] { ++fired; });
    Timers::After(go, 1.0f, [&] { ++fired; });
    Timers::After(nullptr, 1.0f, [&] { fired += 10; });  // bound to nothing: always runs
    // Reaches the timer on the component as well as the one on the object itself. The unbound
    // timer survives and adds its 10.
    EXPECT_EQ(2, Tweens::Kill(go));
    Advance(1.0f);
    EXPECT_EQ(10, fired);
}

TEST_F(TweenTest, ADelayTweenOnAThrowAwayObjectActsLikeATimer) {
    GameObject* wait = scene.CreateGameObject("wait");
    int fired = 0;
    Tweens::LocalMoveX(wait->transform(), 10.0f, 2.0f).SetRelative().SetEase(Ease::Linear).OnComplete([&] {
        ++fired;
        Destroy(wait);
    });
    // The same wait without an object to throw away.
    Tweens::Delay(nullptr, 2.0f).OnComplete([&] { ++fired; });
    Advance(2.0f, 20);
    EXPECT_EQ(2, fired);
    // Destroy is deferred, so the object can still be read after its completion asked for its
    // removal.
    EXPECT_NEAR(10.0f, wait->transform()->localPosition().x, 1e-4f);
}

TEST_F(TweenTest, CallbacksMayCreateTweensThatStartOnTheNextUpdate) {
    float value = 0.0f;
    TweenHandle second;
    Tweens::Delay(nullptr, 1.0f).OnComplete([&] {
        second = Tweens::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear);
    });
    // A tween made in a completion is not advanced in the same pass, so it is active but has
    // written nothing yet.
    Advance(1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(0.0f, value);
    Advance(0.5f);
    EXPECT_NEAR(0.5f, value, 1e-4f);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensAndThemselves) {
    float a = 0.0f, b = 0.0f;
    // Both handles are declared first so that the setter below can capture them by reference. They
    // are filled in before the first update calls it.
    TweenHandle tb;
    TweenHandle ta;
    ta = Tweens::To(nullptr, [&] { return a; },
                    [&](float v) {
                        a = v;
                        // `tb` was made later and has not had its turn in this pass, so killing it
                        // here means that `b` is never written.
                        tb.Kill();
                        ta.Kill();  // from inside its own setter
                    },
                    1.0f, 1.0f);
    tb = Tweens::To(nullptr, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    Advance(0.5f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(0.0f, b);
    Advance(0.5f);
    EXPECT_EQ(0u, Tweens::ActiveCount());
}

TEST_F(TweenTest, ACompletionMayKillAllAndChainMore) {
    int chained = 0;
    Tweens::Delay(nullptr, 0.5f).OnComplete([&] {
        // Runs while its own tween is completing, and also removes the 0.75 s delay. The delay
        // made on the next line comes after the kill and must survive it.
        Tweens::KillAll();
        Tweens::Delay(nullptr, 0.5f).OnComplete([&] { ++chained; });
    });
    Tweens::Delay(nullptr, 0.75f).OnComplete([&] { chained += 100; });
    Advance(0.5f);
    EXPECT_EQ(1u, Tweens::ActiveCount());
    // Reaches 1 s in total, past the 0.75 s of the other delay, which would have added 100 had it
    // survived.
    Advance(0.5f);
    EXPECT_EQ(1, chained);
}

TEST_F(TweenTest, ACompletionMayKillItsOwnTargetAndDestroyIt) {
    GameObject* go = scene.CreateGameObject("go");
    int done = 0;
    Tweens::LocalMoveX(go->transform(), 1.0f, 0.5f).OnComplete([&] {
        ++done;
        // Completes the scale tween, which adds 10, but must not run this completion a second
        // time: 1 + 10 = 11.
        Tweens::Kill(go, true);
        DestroyImmediate(go);
    });
    Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { done += 10; });
    Advance(0.5f);
    Advance(0.5f);
    EXPECT_EQ(11, done);  // the scale was completed by the kill, once
    EXPECT_EQ(0u, Tweens::ActiveCount());
}

TEST_F(TweenTest, AnUpdateCalledFromACallbackIsIgnored) {
    float value = 0.0f;
    Tweens::To(nullptr, [&] { return value; },
               [&](float v) {
                   value = v;
                   // If this nested call counted, its 10 s would carry the tween to its end; a
                   // value of 0.25 shows that only the outer step did.
                   Tweens::Update(10.0f, 10.0f);
               },
               1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Advance(0.25f);
    EXPECT_NEAR(0.25f, value, 1e-4f);
}

}  // namespace
}  // namespace qf
