#pragma once
// The desktop's URL opener: the system's default handler for the address (SDL_OpenURL, which
// starts xdg-open on Linux).
#include "engine/services/UrlOpener.h"

namespace qf {

class UrlOpenerDesktop : public UrlOpener {
protected:
    bool Open(const std::string& url) override;
};

}  // namespace qf
