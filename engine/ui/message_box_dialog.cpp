/*
 * Wraps SDL's simple message box in a callable that keeps the raw window pointer, so a non-null
 * window must outlive the callable's last use.
 */
#include "engine/ui/message_box_dialog.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace vz {

MessageBoxPresenter dialogMessageBoxPresenter(SDL_Window* parent) {
  return [parent](const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent) !=
        0)
      log("message box: cannot show the dialog: %s", SDL_GetError());
  };
}

}  // namespace vz
