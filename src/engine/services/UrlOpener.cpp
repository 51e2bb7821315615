/*
 * Checks addresses before passing them to the one installed back end, which lives in a slot shared
 * by the whole process.
 */
#include "engine/services/UrlOpener.h"
#include "engine/core/Log.h"
#include "engine/services/UrlOpenerFake.h"

namespace qf {
namespace {
constexpr size_t kMaxUrlLength = 2048;

// A function-local static is built on first use, so start-up order between source files does not
// matter.
std::unique_ptr<UrlOpener>& Slot() {
    static std::unique_ptr<UrlOpener> current;
    return current;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool UrlOpener::IsOpenableUrl(const std::string& url) {
    if (url.size() > kMaxUrlLength) return false;
    // Unsigned, so that UTF-8 bytes of 0x80 and above do not turn negative and count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"https://", "http://", "market://"})
        if (StartsWith(url, scheme) && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("url opener: \"" + url.substr(0, 200) + "\" is not a web or store address; not opened");
        return false;
    }
    return Open(url);
}

UrlOpener& UrlOpener::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<UrlOpenerFake>();
    return *slot;
}

void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) { Slot() = std::move(opener); }

}  // namespace qf
