// The window's message box: a presenter for vz::setMessageBoxPresenter that
// shows the title and text in the desktop's simple dialog (it waits for OK).
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace vz {

using MessageBoxPresenter = std::function<void(const std::string&, const std::string&)>;

// The dialog is modal for `parent` (null: no parent window).
MessageBoxPresenter dialogMessageBoxPresenter(SDL_Window* parent);

}  // namespace vz
