// The platform's open-URL operation: hands a link (a web page, a store page)
// to whatever opens links on this platform. Always traced as `open_url` (url).
#pragma once

#include <functional>
#include <string>

namespace vz {

void openURL(const std::string& url);

// The platform installs the opener (the runner's desktop host); none = the
// link is only traced. An empty function removes it.
using OpenURLHandler = std::function<void(const std::string& url)>;
void setOpenURLHandler(OpenURLHandler handler);

}  // namespace vz
