// Owners of SDL's video subsystem, windows, renderers and surfaces, shared by the backends (the
// desktop window, the browser page's canvas, the headless surface). Limits: one SdlVideo at a time,
// as SDL_Quit ends every subsystem.
#pragma once

#include <SDL.h>

#include <memory>

namespace backends {

// SDL's video for the owner's lifetime; `ok` is false (and the reason logged) when it cannot
// start. `hint`, when given, is set before SDL starts (name, value).
struct SdlVideo {
    explicit SdlVideo(const char* hintName = nullptr, const char* hintValue = nullptr);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok = false;
};

struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace backends
