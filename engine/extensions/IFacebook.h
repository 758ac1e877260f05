// The social-sharing service: the Facebook share dialog and the tweet sheets, with Facebook
// login, the graph dialog and photo posts besides.
//
// Callers go through Zyfo_Facebook::getInstance(), which forwards to the implementation
// given to its startSession only while that implementation reported itself supported.
// Result callbacks get one of Zyfo_Facebook's codes; a null callback is not called.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class BitmapData;
}

class IFacebook {
public:
    using OptText = std::optional<std::string>;
    using ResultCallback = std::function<void(const std::string& code)>;
    using Picture = std::shared_ptr<rt::BitmapData>;

    virtual ~IFacebook() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(const std::shared_ptr<IFacebook>& impl, const std::string& appId,
                              const std::any& options) = 0;
    virtual void loginFacebook() = 0;
    virtual void logoutFacebook() = 0;
    virtual void facebookShareDialog(const std::string& postingFrom, const std::string& caption,
                                     const std::string& message, const std::string& desc, const std::string& url,
                                     const std::string& imageUrl, ResultCallback callback) = 0;
    virtual void facebookOpenGraphDialog(const std::string& action, const std::string& obj, const std::string& title,
                                         const std::string& desc, const std::string& url,
                                         const Picture& bitmapData) = 0;
    virtual void inviteFriends(const std::string& message, const OptText& to = std::nullopt,
                               const OptText& suggestions = std::nullopt, const OptText& filters = std::nullopt,
                               const OptText& excludeIds = std::nullopt, const OptText& data = std::nullopt,
                               bool frictionless = false, const OptText& title = std::nullopt,
                               const OptText& objectId = std::nullopt, const OptText& actionType = std::nullopt) = 0;
    virtual void postPhoto(const std::string& message, const Picture& bitmapData) = 0;
    virtual bool isUserLogin() = 0;
    virtual void twitterText(const std::string& text, ResultCallback callback) = 0;
    virtual void twitterImage(const std::string& text, const Picture& myBitmapData, ResultCallback callback) = 0;
};
