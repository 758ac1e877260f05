// Social sharing over the platform's social extension: the Facebook share dialog (once
// Facebook has been initialised) and the tweet sheets (whenever the device has one).
// Requests and results are reported to analytics under "Kivelo"; log lines carry their
// text as the origin, with the type "Log".
#pragma once
#include <memory>
#include <string>

#include "engine/extensions/IFacebook.h"
#include "platform/ext/social.h"

class FacebookApi : public IFacebook, public std::enable_shared_from_this<FacebookApi> {
public:
    static inline const std::string ANALYTICS_ID = "Kivelo";
    static inline const std::string READ_PERMISSIONS = "public_profile,user_friends";

    FacebookApi() = default;

    bool isSupported() override;
    void startSession(const std::shared_ptr<IFacebook>& impl, const std::string& appId,
                      const std::any& options) override;
    void loginFacebook() override;
    void logoutFacebook() override;
    void facebookShareDialog(const std::string& postingFrom, const std::string& caption, const std::string& message,
                             const std::string& desc, const std::string& url, const std::string& imageUrl,
                             ResultCallback callback) override;
    void facebookOpenGraphDialog(const std::string& action, const std::string& obj, const std::string& title,
                                 const std::string& desc, const std::string& url, const Picture& bitmapData) override;
    void inviteFriends(const std::string&, const OptText& = std::nullopt, const OptText& = std::nullopt,
                       const OptText& = std::nullopt, const OptText& = std::nullopt, const OptText& = std::nullopt,
                       bool = false, const OptText& = std::nullopt, const OptText& = std::nullopt,
                       const OptText& = std::nullopt) override {}
    void postPhoto(const std::string& message, const Picture& bitmapData) override;
    bool isUserLogin() override;
    void twitterText(const std::string& text, ResultCallback callback) override;
    void twitterImage(const std::string& text, const Picture& myBitmapData, ResultCallback callback) override;

    bool sessionStarted() const { return _sessionStarted; }

private:
    // The extension, made on the first need (the support question or the session start).
    const std::shared_ptr<rt::ext::SocialExtension>& extension();
    void attachSessionHandlers();
    // The tweet sheet's common road; suffix "" for text, " IMAGE" for a picture.
    bool tweetSheetMissing(const ResultCallback& callback);
    static rt::ext::SocialListener tweetResult(const std::string& suffix, ResultCallback callback);

    std::shared_ptr<rt::ext::SocialExtension> _extension;
    bool _sessionStarted = false;
};
