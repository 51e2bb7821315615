/*
 * Passes the address to SDL, whose zero result means success, and logs SDL's reason when it fails.
 */
#include "engine/services/UrlOpenerDesktop.h"
#include "engine/core/Log.h"
#include <SDL.h>

namespace qf {

bool UrlOpenerDesktop::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("url opener: the system could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace qf
