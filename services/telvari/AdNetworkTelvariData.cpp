/*
 * Judges a click address by its length, characters, scheme and the start of its host.
 */
#include "services/telvari/AdNetworkTelvariData.h"

#include "platform/net.h"

bool AdNetworkTelvariData::isOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    const std::string scheme = rt::urlScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    const size_t rest = scheme.size() + 1;
    return url.compare(rest, 2, "//") == 0 && url.size() > rest + 2 && url[rest + 2] != '/';
}
