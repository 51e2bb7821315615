#pragma once
// Generic base of a component type that exists once: the first instance created is kept in
// Instance(); later instances leave it unchanged (unlike the managers' _inst slots, which every new
// instance overwrites). Empty until a T has been created; it never creates one.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return instance.get(); }

protected:
    // A derived type that overrides Awake calls this first.
    void Awake() override {
        if (!instance) instance = Ref<T>(GetComponent<T>());
    }

    static inline Ref<T> instance;
};

}  // namespace qf
