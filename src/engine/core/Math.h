#pragma once
// Math conventions of the engine: left-handed, +X right, +Y up, +Z forward; Euler angles in degrees
// applied Z, then X, then Y (q = qY * qX * qZ), read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qf {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Each component in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation turning +Z toward `forward` with `up` as up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

// Angle wrapped into (-180, 180].
float DeltaAngle(float from, float to);
float Repeat(float t, float length);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
// a + b held inside the 32-bit range instead of wrapping (coins, diamonds, counters).
int SaturatingAdd(int a, long long b);
// The whole part of v (fraction dropped toward zero) held inside the 32-bit range; NaN gives 0.
int TruncateToInt(double v);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

}  // namespace math
}  // namespace qf
