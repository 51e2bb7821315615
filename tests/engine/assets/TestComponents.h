/*
 * Supplies components whose state the tests can inspect. Probe has fields of many kinds, from
 * plain numbers to lists, references and an asset, and lists them with its callable methods in
 * Reflect, through which a FieldVisitor reaches them. Its lifecycle methods append to the shared
 * Events() list, so the order across objects can be compared.
 */
#pragma once
// Small component types for the scene, template and copy tests.
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include <string>
#include <vector>

namespace qf::test {

// Lifecycle calls in the order they happened, "Awake:Name" and the like.
std::vector<std::string>& Events();

class Badge : public Asset {};

// A plain struct with its own Reflect, so Probe::route exercises a list of nested records.
struct Waypoint {
    Vector3 at{0, 0, 0};
    float wait = 0;
    void Reflect(FieldVisitor& v) {
        v.Field("at", at);
        v.Field("wait", wait);
    }
};

class Probe : public Component {
    QF_COMPONENT(Probe)
public:
    int count = 0;
    float speed = 1.5f;
    std::string label;
    bool flag = false;
    Vector3 offset{0, 0, 0};
    std::vector<int> numbers;
    std::vector<Waypoint> route;
    Ref<GameObject> target;
    Ref<Probe> other;
    std::shared_ptr<Badge> badge;

    // What the fields held when Awake ran.
    int countAtAwake = -1;
    // Like countAtAwake and updates, left out of Reflect, so a visitor cannot set it.
    bool otherSetAtAwake = false;
    int updates = 0;

    // Includes count, so the result shows which object was called: with count 4, Add(1, 2) gives
    // 7.
    int Add(int a, int b) { return a + b + count; }
    void Bump() { ++count; }
    std::string Greet(std::string who) const { return "hello " + who; }

    void Reflect(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("flag", flag);
        v.Field("offset", offset);
        v.Field("numbers", numbers);
        v.Field("route", route);
        v.Field("target", target);
        v.Field("other", other);
        v.Field("badge", badge);
        v.Method("Add", this, &Probe::Add);
        v.Method("Bump", this, &Probe::Bump);
        v.Method("Greet", this, &Probe::Greet);
    }

protected:
    void Awake() override {
        countAtAwake = count;
        otherSetAtAwake = static_cast<bool>(other);
        Events().push_back("Awake:" + gameObject()->name());
    }
    void OnEnable() override { Events().push_back("OnEnable:" + gameObject()->name()); }
    void Start() override { Events().push_back("Start:" + gameObject()->name()); }
    // Counted rather than logged, so the event list does not grow with each frame.
    void Update() override { ++updates; }
    void OnDestroy() override { Events().push_back("OnDestroy:" + gameObject()->name()); }
};

// A Transform subclass standing in for the UI module's rect transform.
class TestRect : public Transform {
    QF_COMPONENT(TestRect)
public:
    Vector2 sizeDelta{100, 100};
    void Reflect(FieldVisitor& v) override {
        // Visits the inherited fields first; without this call only sizeDelta would be seen.
        Transform::Reflect(v);
        v.Field("sizeDelta", sizeDelta);
    }
};

}  // namespace qf::test
