#pragma once
// Opening a web address outside the game: the phone's store app or browser, the desktop's default
// browser. The process-wide back end is UrlOpener::Current(): the desktop build installs
// UrlOpenerDesktop, headless runs and tests a UrlOpenerFake that records what was asked.
//
//   if (!UrlOpener::Current().OpenURL(link)) ...   // refused, with an error line
//
// Only web and store addresses are opened (http, https, market), never files or programs: any
// other text is refused before a back end sees it (IsOpenableUrl).
#include <memory>
#include <string>

namespace qf {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` to the system; false, with an error line, when it is refused or the system
    // cannot open it.
    bool OpenURL(const std::string& url);

    // An http://, https:// or market:// address of at most 2048 characters without spaces or
    // control characters.
    static bool IsOpenableUrl(const std::string& url);

    // Never null: until a back end is installed, a fake that only records stands in.
    static UrlOpener& Current();
    static void SetCurrent(std::unique_ptr<UrlOpener> opener);

protected:
    // The back end's part, for addresses that passed IsOpenableUrl.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace qf
