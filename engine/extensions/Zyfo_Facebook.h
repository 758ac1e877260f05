// The run's social-sharing manager. startSession keeps the implementation and asks it once
// whether it is supported; only then is the manager supported (for the rest of the run)
// and calls are handed on with the same arguments. Otherwise every call does nothing,
// isUserLogin answers false and no callback is ever called.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/extensions/IFacebook.h"

class Zyfo_Facebook : public IFacebook {
public:
    // The result codes, each the text of its name.
    static inline const std::string FB_DIALOG_CANCELED = "FB_DIALOG_CANCELED";
    static inline const std::string FB_DIALOG_FAILED = "FB_DIALOG_FAILED";
    static inline const std::string FB_DIALOG_FINISHED = "FB_DIALOG_FINISHED";
    static inline const std::string FB_NOT_SUPPORT = "FB_NOT_SUPPORT";

    explicit Zyfo_Facebook(Zyfo_SingletonToken<Zyfo_Facebook>);

    static Zyfo_Facebook* getInstance();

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
    void inviteFriends(const std::string& message, const OptText& to = std::nullopt,
                       const OptText& suggestions = std::nullopt, const OptText& filters = std::nullopt,
                       const OptText& excludeIds = std::nullopt, const OptText& data = std::nullopt,
                       bool frictionless = false, const OptText& title = std::nullopt,
                       const OptText& objectId = std::nullopt, const OptText& actionType = std::nullopt) override;
    void postPhoto(const std::string& message, const Picture& bitmapData) override;
    bool isUserLogin() override;
    void twitterText(const std::string& text, ResultCallback callback) override;
    void twitterImage(const std::string& text, const Picture& myBitmapData, ResultCallback callback) override;

private:
    // The implementation when calls may go to it: supported, and the one whose session was
    // started. Callers keep the answer for the length of their call.
    std::shared_ptr<IFacebook> active() const;

    std::shared_ptr<IFacebook> _facebook;
    std::shared_ptr<IFacebook> _started;
    bool _isSupported = false;
};
