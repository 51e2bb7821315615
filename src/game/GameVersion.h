#pragma once
namespace qf {
// The game's version text, shown in logs and sent with server requests.
inline constexpr const char* kGameVersion = "1.0.0";
}  // namespace qf
