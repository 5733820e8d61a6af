#include "platform/backend/ScreenMode.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace qv {
namespace {

// A phone app has one window; full-screen mode is what hides the status and navigation bars.
void hideSystemBars() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window) window = SDL_GetWindowFromID(1);
  if (window && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    log("full screen: ", SDL_GetError());
  }
}

}  // namespace

void ScreenMode::requestFullScreen() {
  if (!phone_ || barsHidden_) return;
  hideSystemBars();
  barsHidden_ = true;
}

}  // namespace qv
