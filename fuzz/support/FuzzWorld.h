#pragma once
// What every fuzz target shares: the engine set up once per process as a headless run sets it up
// (assets from the source tree, in-memory preferences, recording fakes for the platform services,
// a fixed clock and seed, the console log off unless QF_FUZZ_LOG is set), and a fresh active scene
// per input so that one input never sees what another left behind.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qf {

class Scene;

namespace fuzz {

// Once per process; every target calls it at the top of its entry function.
void Init();
// A new empty active scene (the previous one and its tweens are gone), with an empty preference
// store, fresh service fakes, the clock at 2026-03-10 12:00:00, the random generator reseeded and
// the log's history emptied (the driver's "log" answer holds this input's lines only).
Scene& FreshScene(const char* name = "fuzz");
// The same active scene for every input, emptied of every root the last input made. Its physics
// world stays (an object with a collider far off keeps it), as the game scene's does: building a
// Bullet world is most of the cost of a small input.
Scene& KeptScene();
// Runs `count` frames of `seconds` through the game loop (physics, tweens, motion programs).
void Frames(int count, float seconds);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the process the way the sanitizers do, so that libFuzzer records the input.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
}  // namespace qf
