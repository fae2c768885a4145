/*
 * Starts SDL's video on construction and shuts SDL down on destruction.
 */
#include "sdl/SdlHandles.h"

#include "engine/Log.h"

namespace backends {

SdlVideo::SdlVideo(const char* hintName, const char* hintValue) {
    if (hintName != nullptr) SDL_SetHint(hintName, hintValue);
    ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (!ok) engine::log("cannot start SDL video: %s", SDL_GetError());
}

SdlVideo::~SdlVideo() {
    // Also runs after a failed start, which SDL_Quit allows.
    SDL_Quit();
}

}  // namespace backends
