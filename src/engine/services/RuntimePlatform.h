#pragma once
// The kind of device the game runs on. Android-only and iPhone-only calls test it; a desktop build
// answers LinuxPlayer. Tests may pretend to be another platform to reach those paths.
namespace qf {

enum class RuntimePlatformKind {
    LinuxPlayer,
    Android,
    IPhonePlayer,
};

class RuntimePlatform {
public:
    static RuntimePlatformKind Current();
    static bool IsAndroid() { return Current() == RuntimePlatformKind::Android; }
    static bool IsIPhone() { return Current() == RuntimePlatformKind::IPhonePlayer; }

    // Tests: answer `kind` until ClearOverride.
    static void Override(RuntimePlatformKind kind);
    static void ClearOverride();
};

}  // namespace qf
