/*
 * Answers with the platform fixed at compile time, unless an override is set.
 */
#include "engine/services/RuntimePlatform.h"

namespace qf {
namespace {

constexpr RuntimePlatformKind BuiltFor() {
#if defined(__ANDROID__)
    return RuntimePlatformKind::Android;
#elif defined(__APPLE__) && defined(QF_IPHONE)
    return RuntimePlatformKind::IPhonePlayer;
#else
    // An Apple build without QF_IPHONE also ends up here.
    return RuntimePlatformKind::LinuxPlayer;
#endif
}

bool g_overridden = false;
RuntimePlatformKind g_override = BuiltFor();

}  // namespace

RuntimePlatformKind RuntimePlatform::Current() { return g_overridden ? g_override : BuiltFor(); }

void RuntimePlatform::Override(RuntimePlatformKind kind) {
    g_overridden = true;
    g_override = kind;
}

// The flag alone decides, so the old g_override value can stay.
void RuntimePlatform::ClearOverride() { g_overridden = false; }

}  // namespace qf
