// Opening a page in the system browser.
#pragma once
#include <functional>
#include <string>

#include "platform/net.h"

namespace rt {

// Asks the system to show url in the browser. Only http and https addresses are opened;
// anything else, or a refusal of the system, answers false with a debug line.
bool openURL(const std::string& url);
// The same for a request: its variables go into the query. A POST cannot be handed to
// the browser and is refused.
bool openURL(const URLRequest& request);

// What actually opens a URL: SDL_OpenURL unless replaced. Tests put a recording one in;
// null restores SDL's.
using URLOpener = std::function<bool(const std::string& url)>;
void setURLOpener(URLOpener opener);

}  // namespace rt
