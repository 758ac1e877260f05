// The social extension: Facebook (initialisation, login and logout, the share and graph
// dialogs, photo posts) and tweet sheets.
//
// Each dialog, sheet and post reports its result to the listener given with the request;
// Facebook's session events reach the callbacks the user sets. Both come on the main
// thread, at the earliest on the frame after the request, never inside the call.
//
// Three implementations: DesktopSocialExtension (no social network on the desktop:
// unsupported, no Facebook, no tweet sheet), FakeSocialExtension (scriptable, for tests)
// and NullSocialExtension.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class BitmapData;
}

namespace rt::ext {

struct SocialResult {
    enum class Kind { CANCELLED, FAILED, FINISHED, OTHER };
    Kind kind = Kind::OTHER;
    std::optional<std::string> errorMessage;  // a failure's message; absent when none came
    std::string data;                         // a success's response data
};
using SocialListener = std::function<void(const SocialResult&)>;
using Picture = std::shared_ptr<BitmapData>;

class SocialExtension {
public:
    virtual ~SocialExtension() = default;

    virtual bool isSupported() = 0;
    virtual bool isFacebookSupported() = 0;
    virtual void facebookInit(const std::string& appId, const std::string& urlSchemeSuffix) = 0;
    virtual bool isFacebookAuthenticated() = 0;
    virtual void facebookLogin(const std::string& readPermissions) = 0;
    virtual void facebookLogout() = 0;
    virtual void facebookShareDialog(const std::string& postingFrom, const std::string& desc, const std::string& url,
                                     const std::string& imageUrl, SocialListener listener) = 0;
    virtual void facebookGraphDialog(const std::string& action, const std::string& object, const std::string& title,
                                     const std::string& desc, const std::string& url, const Picture& picture,
                                     SocialListener listener) = 0;
    virtual void facebookPostPhoto(const std::string& message, const Picture& picture, SocialListener listener) = 0;
    virtual bool isTweetSheetAvailable() = 0;
    virtual void tweet(const std::string& text, SocialListener listener) = 0;
    virtual void tweetWithImage(const std::string& text, const Picture& picture, SocialListener listener) = 0;

    // Facebook's session events.
    std::function<void()> onFacebookLoggedIn;
    std::function<void()> onFacebookLoggedOut;
    std::function<void()> onFacebookLoginCancelled;
    std::function<void(const std::string& error)> onFacebookLoginFailed;
    std::function<void()> onReadPermissionsUpdated;
    std::function<void()> onPublishPermissionsUpdated;
    std::function<void(const std::string& error)> onReadPermissionsFailed;
    std::function<void(const std::string& error)> onPublishPermissionsFailed;
};

// Nothing to share with on the desktop: it answers unsupported, without Facebook or a
// tweet sheet, and its requests do nothing (a line in the debug output).
class DesktopSocialExtension : public SocialExtension {
public:
    bool isSupported() override { return false; }
    bool isFacebookSupported() override { return false; }
    void facebookInit(const std::string&, const std::string&) override;
    bool isFacebookAuthenticated() override { return false; }
    void facebookLogin(const std::string&) override;
    void facebookLogout() override {}
    void facebookShareDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             SocialListener) override;
    void facebookGraphDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const Picture&, SocialListener) override;
    void facebookPostPhoto(const std::string&, const Picture&, SocialListener) override;
    bool isTweetSheetAvailable() override { return false; }
    void tweet(const std::string&, SocialListener) override;
    void tweetWithImage(const std::string&, const Picture&, SocialListener) override;
};

// Scriptable stand-in for tests: records every call as a text line in order
// ("facebookShareDialog(from|desc|url|image)"), answers the queries from its fields, and
// keeps each request's listener so that the test can answer it with finish().
class FakeSocialExtension : public SocialExtension {
public:
    bool supported = true;
    bool facebookSupported = true;
    bool authenticated = false;
    bool tweetSheet = true;
    std::vector<std::string> calls;
    std::vector<SocialListener> listeners;  // of every dialog, sheet and post, in order

    bool isSupported() override;
    bool isFacebookSupported() override;
    void facebookInit(const std::string& appId, const std::string& suffix) override;
    bool isFacebookAuthenticated() override;
    void facebookLogin(const std::string& permissions) override;
    void facebookLogout() override;
    void facebookShareDialog(const std::string& postingFrom, const std::string& desc, const std::string& url,
                             const std::string& imageUrl, SocialListener listener) override;
    void facebookGraphDialog(const std::string& action, const std::string& object, const std::string& title,
                             const std::string& desc, const std::string& url, const Picture& picture,
                             SocialListener listener) override;
    void facebookPostPhoto(const std::string& message, const Picture& picture, SocialListener listener) override;
    bool isTweetSheetAvailable() override;
    void tweet(const std::string& text, SocialListener listener) override;
    void tweetWithImage(const std::string& text, const Picture& picture, SocialListener listener) override;

    // Answers the request at index (-1: the latest) with result; false when there is none.
    bool finish(const SocialResult& result, int index = -1);

    template <class F, class... A>
    static void fire(const std::function<F>& event, A&&... args) {
        if (event) event(std::forward<A>(args)...);
    }

private:
    void record(std::string call, SocialListener listener);
};

class NullSocialExtension : public SocialExtension {
public:
    bool isSupported() override { return false; }
    bool isFacebookSupported() override { return false; }
    void facebookInit(const std::string&, const std::string&) override {}
    bool isFacebookAuthenticated() override { return false; }
    void facebookLogin(const std::string&) override {}
    void facebookLogout() override {}
    void facebookShareDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             SocialListener) override {}
    void facebookGraphDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const Picture&, SocialListener) override {}
    void facebookPostPhoto(const std::string&, const Picture&, SocialListener) override {}
    bool isTweetSheetAvailable() override { return false; }
    void tweet(const std::string&, SocialListener) override {}
    void tweetWithImage(const std::string&, const Picture&, SocialListener) override {}
};

// The installed factory's product; by default a new DesktopSocialExtension.
std::shared_ptr<SocialExtension> makeSocialExtension();
// Installs the factory; an empty function restores the desktop default.
void setSocialExtensionFactory(std::function<std::shared_ptr<SocialExtension>()> factory);

}  // namespace rt::ext
