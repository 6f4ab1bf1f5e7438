// The platform's message box. Always traced as `message_box` (title, text);
// a window shows it as a simple dialog when a presenter is installed.
#pragma once

#include <functional>
#include <string>

namespace vz {

void showMessageBox(const std::string& title, const std::string& text);
// The runner installs a presenter for its window; none = trace only.
void setMessageBoxPresenter(std::function<void(const std::string&, const std::string&)> p);

}  // namespace vz
