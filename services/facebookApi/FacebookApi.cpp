/*
 * Carries login, sharing and tweet requests to the social extension and turns its results into
 * console lines, analytics events and answer codes. Login, logout and the share dialog need a
 * session started by startSession; the graph dialog and photo posts need only the extension, which
 * isSupported also makes; tweets need an available tweet sheet. Login outcomes arrive at the
 * handlers attached with the session, while dialogs and posts each pass a listener with their
 * request.
 */
#include "services/facebookApi/FacebookApi.h"

#include "engine/extensions/Zyfo_Facebook.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/debug/console/Zyfo_Console.h"

namespace {

using Kind = rt::ext::SocialResult::Kind;

void track(const std::string& action) { Zyfo_Ganalytics::getInstance()->trackEvent(FacebookApi::ANALYTICS_ID, action); }

void log(const std::string& text, const std::string& message = "") {
    Zyfo_Console::getInstance()->addLog(text, message, "Log");
}

// Callers may pass no callback; calling an empty std::function would throw.
void answer(const IFacebook::ResultCallback& callback, const std::string& code) {
    if (callback) callback(code);
}

}  // namespace

// Makes the extension on first use. If none could be made the pointer stays null and the next call
// tries again, so callers test the result.
const std::shared_ptr<rt::ext::SocialExtension>& FacebookApi::extension() {
    if (!_extension) _extension = rt::ext::makeSocialExtension();
    return _extension;
}

// Support here means the extension as a whole. startSession asks separately about Facebook, and
// tweetSheetMissing about tweets.
bool FacebookApi::isSupported() {
    const auto& ext = extension();
    const bool supported = ext && ext->isSupported();
    log(supported ? "Kivelo support" : "Kivelo not support");
    track(supported ? "support" : "not support");
    return supported;
}

void FacebookApi::startSession(const std::shared_ptr<IFacebook>&, const std::string& appId, const std::any&) {
    if (!extension()) return;
    // Leaving here keeps _sessionStarted unset, so login, logout and the share dialog do nothing
    // on such a device.
    if (!_extension->isFacebookSupported()) {
        track("Facebook not support");
        return;
    }
    track("Facebook support");
    // Set only once the extension is known to exist. The methods that test _sessionStarted rely on
    // this and use _extension without a null test of their own.
    _sessionStarted = true;
    _extension->facebookInit(appId, "");
    attachSessionHandlers();
}

// These handlers only write to the console and analytics. They capture nothing, so they do not
// depend on this object's lifetime, and starting another session assigns them afresh.
void FacebookApi::attachSessionHandlers() {
    auto& e = *_extension;
    e.onFacebookLoggedIn = [] {
        log("Facebook Login");
        track("Facebook Login success");
    };
    e.onFacebookLoggedOut = [] {
        log("Facebook Log Out");
        track("Facebook LogOut");
    };
    e.onFacebookLoginCancelled = [] {
        log("Facebook Login Canceled");
        track("Facebook Login Canceled");
    };
    // The error text goes to the console only; analytics gets the same fixed action for every
    // failure.
    e.onFacebookLoginFailed = [](const std::string& error) {
        log("Facebook Login Failed", error);
        track("Facebook Login Failed");
    };
    // The permission events change nothing here.
    e.onReadPermissionsUpdated = [] {};
    e.onPublishPermissionsUpdated = [] {};
    e.onReadPermissionsFailed = [](const std::string&) {};
    e.onPublishPermissionsFailed = [](const std::string&) {};
}

// Only sends the request; the outcome reaches the handlers set by attachSessionHandlers. A user
// who is already authenticated gets just a console line, with no new login and no login event in
// analytics.
void FacebookApi::loginFacebook() {
    if (!_sessionStarted) return;
    if (_extension->isFacebookAuthenticated()) {
        log("done (already authenticated)");
        return;
    }
    _extension->facebookLogin(READ_PERMISSIONS);
    log("Facebook Waiting for login response...");
}

// The analytics event for a logout is sent by onFacebookLoggedOut when the extension confirms it,
// not here.
void FacebookApi::logoutFacebook() {
    if (!_sessionStarted) return;
    log("logoutFacebook");
    _extension->facebookLogout();
}

// The session test comes first because _extension may still be null before a session.
bool FacebookApi::isUserLogin() { return _sessionStarted && _extension->isFacebookAuthenticated(); }

// The second and third texts are not used. Without a session the method returns before anything is
// shown, and callback is not called.
void FacebookApi::facebookShareDialog(const std::string& postingFrom, const std::string&, const std::string&,
                                      const std::string& desc, const std::string& url, const std::string& imageUrl,
                                      ResultCallback callback) {
    if (!_sessionStarted) return;
    log("showFacebookShareDialog");
    track("showFacebookShareDialog");
    // The listener owns the callback and captures nothing of this object, so a result can still be
    // answered after the object is gone.
    _extension->facebookShareDialog(postingFrom, desc, url, imageUrl,
                                    [callback = std::move(callback)](const rt::ext::SocialResult& result) {
                                        // A result without an error message logs the empty text.
                                        log("EVENT:" + result.errorMessage.value_or(""));
                                        switch (result.kind) {
                                            case Kind::CANCELLED:
                                                log("The Share Dialog was canceled.");
                                                track(Zyfo_Facebook::FB_DIALOG_CANCELED);
                                                answer(callback, Zyfo_Facebook::FB_DIALOG_CANCELED);
                                                break;
                                            case Kind::FAILED:
                                                log("The Share Dialog has failed:" + result.errorMessage.value_or(""));
                                                track(Zyfo_Facebook::FB_DIALOG_FAILED);
                                                answer(callback, Zyfo_Facebook::FB_DIALOG_FAILED);
                                                break;
                                            case Kind::FINISHED:
                                                log("Successfully posted to share dialog:" + result.data);
                                                track(Zyfo_Facebook::FB_DIALOG_FINISHED);
                                                answer(callback, Zyfo_Facebook::FB_DIALOG_FINISHED);
                                                break;
                                            // Any other result leaves only the EVENT line above:
                                            // it is not tracked and the callback is not answered.
                                            case Kind::OTHER:
                                                break;
                                        }
                                    });
    // Marks the return of the request, not the outcome, which the listener logs for itself.
    log("facebookShareDialog END");
}

// Takes no callback, so the caller does not learn the outcome; it is only written to the console
// and not tracked. A result of kind OTHER leaves no trace.
void FacebookApi::facebookOpenGraphDialog(const std::string& action, const std::string& obj, const std::string& title,
                                          const std::string& desc, const std::string& url,
                                          const Picture& bitmapData) {
    if (!_extension) return;
    _extension->facebookGraphDialog(action, obj, title, desc, url, bitmapData, [](const rt::ext::SocialResult& r) {
        if (r.kind == Kind::CANCELLED)
            log("The Graph Dialog was canceled.");
        else if (r.kind == Kind::FAILED)
            log("The Graph Dialog has failed" + r.errorMessage.value_or(""));
        else if (r.kind == Kind::FINISHED)
            log("Successfully posted to graph dialog:" + r.data);
    });
}

void FacebookApi::postPhoto(const std::string& message, const Picture& bitmapData) {
    if (!_extension) return;
    // Only success and failure are logged; a cancelled post passes silently.
    _extension->facebookPostPhoto(message, bitmapData, [](const rt::ext::SocialResult& r) {
        if (r.kind == Kind::FINISHED)
            log("photo posted!", r.data);
        else if (r.kind == Kind::FAILED)
            log("Photo post failed", r.errorMessage.value_or(""));
    });
}

// True means there is no tweet sheet and the callback has already been answered with
// FB_NOT_SUPPORT, so the caller only has to return. False also guarantees that _extension is not
// null, which the tweet calls rely on.
bool FacebookApi::tweetSheetMissing(const ResultCallback& callback) {
    if (_extension && _extension->isTweetSheetAvailable()) return false;
    log("Twitter is not support");
    track("Twitter Not Support");
    answer(callback, Zyfo_Facebook::FB_NOT_SUPPORT);
    return true;
}

// Builds the listener for one tweet. The suffix marks the kind of tweet in analytics only: "
// IMAGE" turns a finished one into "TW_DIALOG_FINISHED IMAGE". The callback gets the same
// FB_DIALOG codes as the share dialog, so one handler can serve both. Suffix and callback are held
// by value because the result may come after the calling method has returned.
rt::ext::SocialListener FacebookApi::tweetResult(const std::string& suffix, ResultCallback callback) {
    return [suffix, callback = std::move(callback)](const rt::ext::SocialResult& result) {
        switch (result.kind) {
            case Kind::FINISHED:
                track("TW_DIALOG_FINISHED" + suffix);
                answer(callback, Zyfo_Facebook::FB_DIALOG_FINISHED);
                break;
            case Kind::FAILED:
                track("TW_DIALOG_FAILED" + suffix);
                answer(callback, Zyfo_Facebook::FB_DIALOG_FAILED);
                break;
            case Kind::CANCELLED:
                track("TW_DIALOG_CANCELED" + suffix);
                answer(callback, Zyfo_Facebook::FB_DIALOG_CANCELED);
                break;
            // As with the share dialog, such a result does not reach the callback.
            case Kind::OTHER:
                break;
        }
    };
}

void FacebookApi::twitterText(const std::string& text, ResultCallback callback) {
    // The check borrows the callback by reference, so it is still whole when it is moved into the
    // listener below.
    if (tweetSheetMissing(callback)) return;
    track("Twitter Text");
    log("Twitter Text:" + text);
    _extension->tweet(text, tweetResult("", std::move(callback)));
}

// Works as twitterText does, with a picture added and its results counted apart from those of
// plain tweets.
void FacebookApi::twitterImage(const std::string& text, const Picture& myBitmapData, ResultCallback callback) {
    if (tweetSheetMissing(callback)) return;
    track("Twitter Image");
    log("Twitter Image:" + text);
    _extension->tweetWithImage(text, myBitmapData, tweetResult(" IMAGE", std::move(callback)));
}
