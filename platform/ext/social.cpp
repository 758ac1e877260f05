/*
 * Hands out the social extension and implements two kinds of it. The desktop one turns requests
 * into trace lines and lets their listeners go uncalled. The fake splits its record in two: calls
 * gets a line for each interface call, listeners an entry for dialogs, sheets and posts only. A
 * test therefore makes its request first, then calls finish(), which picks the listener by its
 * place among those requests and runs it at once, inside the call.
 */
#include "platform/ext/social.h"

#include "platform/runtime.h"

namespace rt::ext {

namespace {

std::function<std::shared_ptr<SocialExtension>()>& factory() {
    static std::function<std::shared_ptr<SocialExtension>()> f;
    return f;
}

void unavailable(const std::string& what) { trace("social: " + what + " is not available on the desktop"); }

}  // namespace

// An installed factory's answer is passed on unchanged, null included.
std::shared_ptr<SocialExtension> makeSocialExtension() {
    if (factory()) return factory()();
    return std::make_shared<DesktopSocialExtension>();
}

void setSocialExtensionFactory(std::function<std::shared_ptr<SocialExtension>()> f) { factory() = std::move(f); }

// --- desktop ---

void DesktopSocialExtension::facebookInit(const std::string&, const std::string&) { unavailable("Facebook"); }
// Fires neither a login nor a failure event, so code waiting for one hears nothing.
void DesktopSocialExtension::facebookLogin(const std::string&) { unavailable("Facebook login"); }
void DesktopSocialExtension::facebookShareDialog(const std::string&, const std::string&, const std::string&,
                                                 const std::string&, SocialListener) {
    unavailable("the share dialog");
}
void DesktopSocialExtension::facebookGraphDialog(const std::string&, const std::string&, const std::string&,
                                                 const std::string&, const std::string&, const Picture&,
                                                 SocialListener) {
    unavailable("the graph dialog");
}
void DesktopSocialExtension::facebookPostPhoto(const std::string&, const Picture&, SocialListener) {
    unavailable("a photo post");
}
void DesktopSocialExtension::tweet(const std::string&, SocialListener) { unavailable("the tweet sheet"); }
void DesktopSocialExtension::tweetWithImage(const std::string&, const Picture&, SocialListener) {
    unavailable("the tweet sheet");
}

// --- fake ---

void FakeSocialExtension::record(std::string call, SocialListener listener) {
    // Both lists grow, but their indices differ: after isTweetSheetAvailable() and tweet() the
    // request is calls[1] and listeners[0]. An empty listener is stored too, so later requests
    // keep their place.
    calls.push_back(std::move(call));
    listeners.push_back(std::move(listener));
}

bool FakeSocialExtension::isSupported() {
    calls.push_back("isSupported()");
    return supported;
}
bool FakeSocialExtension::isFacebookSupported() {
    calls.push_back("isFacebookSupported()");
    return facebookSupported;
}
void FakeSocialExtension::facebookInit(const std::string& appId, const std::string& suffix) {
    calls.push_back("facebookInit(" + appId + "|" + suffix + ")");
}
bool FakeSocialExtension::isFacebookAuthenticated() {
    calls.push_back("isFacebookAuthenticated()");
    return authenticated;
}
// Leaves authenticated alone: the test sets it and fires the login callback itself.
void FakeSocialExtension::facebookLogin(const std::string& permissions) {
    calls.push_back("facebookLogin(" + permissions + ")");
}
void FakeSocialExtension::facebookLogout() { calls.push_back("facebookLogout()"); }
void FakeSocialExtension::facebookShareDialog(const std::string& postingFrom, const std::string& desc,
                                              const std::string& url, const std::string& imageUrl,
                                              SocialListener listener) {
    record("facebookShareDialog(" + postingFrom + "|" + desc + "|" + url + "|" + imageUrl + ")", std::move(listener));
}
void FakeSocialExtension::facebookGraphDialog(const std::string& action, const std::string& object,
                                              const std::string& title, const std::string& desc,
                                              const std::string& url, const Picture& picture,
                                              SocialListener listener) {
    // Only whether a picture was given is recorded, not which one.
    record("facebookGraphDialog(" + action + "|" + object + "|" + title + "|" + desc + "|" + url + "|" +
               (picture ? "picture" : "none") + ")",
           std::move(listener));
}
void FakeSocialExtension::facebookPostPhoto(const std::string& message, const Picture& picture,
                                            SocialListener listener) {
    record("facebookPostPhoto(" + message + "|" + (picture ? "picture" : "none") + ")", std::move(listener));
}
bool FakeSocialExtension::isTweetSheetAvailable() {
    calls.push_back("isTweetSheetAvailable()");
    return tweetSheet;
}
void FakeSocialExtension::tweet(const std::string& text, SocialListener listener) {
    record("tweet(" + text + ")", std::move(listener));
}
void FakeSocialExtension::tweetWithImage(const std::string& text, const Picture& picture, SocialListener listener) {
    record("tweetWithImage(" + text + "|" + (picture ? "picture" : "none") + ")", std::move(listener));
}

bool FakeSocialExtension::finish(const SocialResult& result, int index) {
    // Tested first because size() - 1 on an empty list would wrap to the largest size_t.
    if (listeners.empty()) return false;
    // A negative index means the latest: with three listeners, -1 gives 2.
    const size_t at = index < 0 ? listeners.size() - 1 : size_t(index);
    // An empty listener answers false like an index past the end, since calling it would throw
    // std::bad_function_call.
    if (at >= listeners.size() || !listeners[at]) return false;
    // Run from a copy: the listener may make another request, and the push_back in record() could
    // move the vector's elements while it runs.
    auto listener = listeners[at];
    listener(result);
    // The entry stays in the list, so the same request can be answered twice and the indices don't
    // shift.
    return true;
}

}  // namespace rt::ext
