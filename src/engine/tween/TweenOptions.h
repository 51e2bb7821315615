#pragma once
// Options of a tween besides its ease.
namespace qf {

// What a looping tween does at the end of each cycle.
enum class LoopType {
    Restart,  // jump back to the start value and play forward again
    Yoyo,     // play backward to the start value, then forward again, ...
};

// How a rotation tween gets from its start to its end Euler angles.
enum class RotateMode {
    Fast,           // the shortest way: each Euler component moves by its difference wrapped into (-180, 180]
    FastBeyond360,  // the Euler numbers literally, from the current angles read back in [0, 360): 720 turns twice
    LocalAxisAdd,   // the given Euler angles are added, progressively, to the start rotation about its own axes
};

}  // namespace qf
