#pragma once
// How well the built-in player shoots, from 1 (the exact player) down toward 0, in the terms a
// person's play is described by. Below 1 the player no longer reads the forecast of the arrow's
// line; it aims where it believes the target is and looses once its aim has rested there:
//
//   aim error      every shot is off by a random angle, the same for the whole shot
//   wind           the drift the wind gives the arrow is misjudged by a random share
//   reaction       moving targets are seen this late, and led by only part of the motion seen;
//                  the next draw also waits this long
//   hold           the aim rests on the target this long before the release
//
// AutoPlayHand carries these through each shot; the numbers below are the scale of the report of
// docs/difficulty.md (1, 0.8, 0.6, 0.4).
namespace qf {

struct AutoPlaySkill {
    float level = 1.0f;  // (0, 1]; 1 and above: the exact player

    bool Exact() const { return level >= 1.0f; }
    // Standard deviation of the per-shot aim error on each axis, in degrees.
    float AimErrorDegrees() const { return 0.6f * Lack(); }
    // Standard deviation of the misjudged share of the wind's drift.
    float WindError() const { return 0.8f * Lack(); }
    // Seconds by which moving targets are seen late; also the pause before each draw.
    float ReactionSeconds() const { return Exact() ? 0.0f : 0.15f + 0.5f * Lack(); }
    // Share of the motion seen that the aim leads.
    float Anticipation() const { return Exact() ? 1.0f : level; }
    // Seconds the aim rests on the target before the release.
    float HoldSeconds() const { return Exact() ? 0.0f : 0.2f + 1.0f * Lack(); }

private:
    float Lack() const { return level >= 1.0f ? 0.0f : level <= 0.0f ? 1.0f : 1.0f - level; }
};

}  // namespace qf
