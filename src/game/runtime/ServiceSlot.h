#pragma once
// How a lower floor of the game reaches a higher one (docs/game-floors.md). The lower floor declares
// a narrow interface I: virtual members whose own bodies answer from the floors below it, or
// neutrally (nothing happens, nothing is there) where the answer lies above. The higher floor that
// holds the real answers derives from I and provides its answers once, with a namespace-scope
// Provider in its .cpp. Tests and tools may install answers of their own for a while.
//
//     // targets/TargetServices.h declares the interface; match/MatchTargetServices.cpp answers:
//     MatchTargetServices answers;
//     const ServiceSlot<TargetServices>::Provider provider(answers);
//     // any target:
//     ServiceSlot<TargetServices>::Get().OneTargetDead();
namespace qf {

template <class I>
class ServiceSlot {
public:
    // The installed answers, else the provided ones, else the interface's own.
    static I& Get() {
        if (installed_) return *installed_;
        if (provided_) return *provided_;
        static I own;
        return own;
    }
    // nullptr goes back to the provided answers. The installed object must outlive its use.
    static void Install(I* answers) { installed_ = answers; }

    // Makes `answers` the game's answers for as long as the program runs.
    class Provider {
    public:
        explicit Provider(I& answers) { provided_ = &answers; }
    };

private:
    static inline I* installed_ = nullptr;
    static inline I* provided_ = nullptr;
};

}  // namespace qf
