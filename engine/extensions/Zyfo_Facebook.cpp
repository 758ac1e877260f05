/*
 * Passes social-sharing calls to the implementation chosen by startSession. Two pointers decide
 * whether a call gets through: the implementation given last and the one started last, which
 * active() requires to be the same. The support flag alone does not settle it, because it stays
 * true once set, whatever is given later. Results travel straight from the implementation to the
 * caller's callback, since nothing here stores one.
 */
#include "engine/extensions/Zyfo_Facebook.h"

Zyfo_Facebook::Zyfo_Facebook(Zyfo_SingletonToken<Zyfo_Facebook>) {}

Zyfo_Facebook* Zyfo_Facebook::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_Facebook> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_Facebook(Zyfo_SingletonToken<Zyfo_Facebook>{}));
}

// Suppose A is started and then an unsupported B is given: _facebook is B, _started is still A and
// the flag is true, so the comparison fails and calls are dropped. Giving A again, if it still
// answers supported, makes the two equal and starts it once more.
std::shared_ptr<IFacebook> Zyfo_Facebook::active() const {
    return _isSupported && _facebook && _facebook == _started ? _facebook : nullptr;
}

bool Zyfo_Facebook::isSupported() { return _isSupported; }

void Zyfo_Facebook::startSession(const std::shared_ptr<IFacebook>& impl, const std::string& appId,
                                 const std::any& options) {
    _facebook = impl;
    if (impl && impl->isSupported()) {
        _isSupported = true;
        // Recorded before the session starts, so calls that the implementation makes to this
        // manager while starting already pass the check in active().
        _started = impl;
        impl->startSession(impl, appId, options);
    }
}

bool Zyfo_Facebook::isUserLogin() {
    auto f = active();
    return f && f->isUserLogin();
}

// Every other operation is handed on unchanged.
#define ZYFO_FORWARD(call) \
    if (auto f = active()) f->call

void Zyfo_Facebook::loginFacebook() { ZYFO_FORWARD(loginFacebook()); }
void Zyfo_Facebook::logoutFacebook() { ZYFO_FORWARD(logoutFacebook()); }
void Zyfo_Facebook::facebookShareDialog(const std::string& postingFrom, const std::string& caption,
                                        const std::string& message, const std::string& desc, const std::string& url,
                                        const std::string& imageUrl, ResultCallback callback) {
    ZYFO_FORWARD(facebookShareDialog(postingFrom, caption, message, desc, url, imageUrl, std::move(callback)));
}
void Zyfo_Facebook::facebookOpenGraphDialog(const std::string& action, const std::string& obj,
                                            const std::string& title, const std::string& desc,
                                            const std::string& url, const Picture& bitmapData) {
    ZYFO_FORWARD(facebookOpenGraphDialog(action, obj, title, desc, url, bitmapData));
}
void Zyfo_Facebook::inviteFriends(const std::string& message, const OptText& to, const OptText& suggestions,
                                  const OptText& filters, const OptText& excludeIds, const OptText& data,
                                  bool frictionless, const OptText& title, const OptText& objectId,
                                  const OptText& actionType) {
    // Optional texts go on as they are, so one that the caller left out arrives as nullopt and not
    // as an empty text.
    ZYFO_FORWARD(inviteFriends(message, to, suggestions, filters, excludeIds, data, frictionless, title, objectId,
                               actionType));
}
void Zyfo_Facebook::postPhoto(const std::string& message, const Picture& bitmapData) {
    ZYFO_FORWARD(postPhoto(message, bitmapData));
}
void Zyfo_Facebook::twitterText(const std::string& text, ResultCallback callback) {
    ZYFO_FORWARD(twitterText(text, std::move(callback)));
}
void Zyfo_Facebook::twitterImage(const std::string& text, const Picture& myBitmapData, ResultCallback callback) {
    ZYFO_FORWARD(twitterImage(text, myBitmapData, std::move(callback)));
}

#undef ZYFO_FORWARD
