/*
 * Hands a web address to the system browser once its scheme is known to be http or https. A
 * request is first flattened into one address with its variables in the query and then takes the
 * same path, so both forms share the scheme check and the replaceable opener.
 */
#include "platform/browser.h"

#include <SDL.h>

#include "platform/runtime.h"

namespace rt {

namespace {

URLOpener& opener() {
    static URLOpener o;
    return o;
}

bool sdlOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    trace(std::string("openURL: the system did not open ") + url + ": " + SDL_GetError());
    return false;
}

}  // namespace

void setURLOpener(URLOpener o) { opener() = std::move(o); }

bool openURL(const std::string& url) {
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") {
        trace("openURL: only http and https addresses are opened: " + url);
        return false;
    }
    // An empty opener tests false, which is what sends the call to SDL.
    return opener() ? opener()(url) : sdlOpen(url);
}

bool openURL(const URLRequest& request) {
    // A POST without variables passes and is opened as a plain address.
    if (request.method == URLRequest::Method::POST && !request.variables.empty()) {
        trace("openURL: a form sent by POST cannot be opened in the browser: " + request.url);
        return false;
    }
    const std::string url = appendQuery(request.url, encodeVariables(request.variables));
    return openURL(url);
}

}  // namespace rt
