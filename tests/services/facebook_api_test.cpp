// Social sharing over the fake extension: start-up with and without Facebook, the share
// dialog's texts and every result, the tweet sheets, login, and the manager's guard.
#include <gtest/gtest.h>

#include "engine/extensions/Zyfo_Facebook.h"
#include "services/facebookApi/FacebookApi.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using rt::ext::FakeSocialExtension;
using rt::ext::SocialResult;
using Kind = SocialResult::Kind;
using Strings = std::vector<std::string>;

// api is built as a member, before SetUp() installs the factory, so the fake can only be picked up
// later, in start(). The factory hands out one shared fake, which lets a test set its flags first
// and read its calls afterwards.
class SocialTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        rt::ext::setSocialExtensionFactory([this] { return fake; });
    }
    void start() { Zyfo_Facebook::getInstance()->startSession(api, "123456789012345", {}); }
    void share(IFacebook::ResultCallback callback) {
        Zyfo_Facebook::getInstance()->facebookShareDialog("Play Glimmora II!", "a caption", "a message", "",
                                                          "https://store.example/glimmora",
                                                          "https://maker.example/mobile/facebook/glimmoraII.jpg",
                                                          std::move(callback));
    }
    // Log lines of the implementation (their text is the origin) since the last call.
    Strings takeLogs() {
        Strings out;
        const auto all = log->messages();
        // Returns only what came since the last call, with seenLogs as the cursor into a list that
        // keeps growing. Cutting at the last semicolon removes the level: "Kivelo support;;Log"
        // becomes "Kivelo support;", and the semicolon left at the end marks an empty middle part.
        // A failed login has text there, as in "Facebook Login Failed;denied".
        for (size_t i = seenLogs; i < all.size(); ++i) out.push_back(all[i].substr(0, all[i].rfind(';')));
        seenLogs = all.size();
        return out;
    }

    std::shared_ptr<FakeSocialExtension> fake = std::make_shared<FakeSocialExtension>();
    std::shared_ptr<FacebookApi> api = std::make_shared<FacebookApi>();
    size_t seenLogs = 0;
};

// The general support query comes before the Facebook one, and facebookInit() only after both.
// Facebook support is tracked but not logged, hence two events and one log line.
TEST_F(SocialTest, StartInitialisesFacebookWhereItIsSupported) {
    start();
    EXPECT_TRUE(Zyfo_Facebook::getInstance()->isSupported());
    EXPECT_TRUE(api->sessionStarted());
    EXPECT_EQ(fake->calls, (Strings{"isSupported()", "isFacebookSupported()", "facebookInit(123456789012345|)"}));
    EXPECT_EQ(takeEvents(), (Strings{"Kivelo|support", "Kivelo|Facebook support"}));
    EXPECT_EQ(takeLogs(), (Strings{"Kivelo support;"}));
    // Flipping the flag after the start shows that isUserLogin() asks the extension each time and
    // keeps no answer of its own.
    fake->authenticated = false;
    EXPECT_FALSE(Zyfo_Facebook::getInstance()->isUserLogin());
    fake->authenticated = true;
    EXPECT_TRUE(Zyfo_Facebook::getInstance()->isUserLogin());
}

TEST_F(SocialTest, EveryShareResultIsLoggedTrackedAndCalledBack) {
    start();
    struct Case {
        const char* what;
        SocialResult result;
        Strings logs;
        Strings events;
        Strings codes;
    };
    // The EVENT line comes first for every kind and carries the error message, empty when there is
    // none; the finished post's response appears only in the second line. A kind outside
    // cancelled, failed and finished stops after EVENT: no analytics event and no code, so the
    // caller hears nothing.
    const std::vector<Case> cases = {
        {"cancelled", {Kind::CANCELLED, std::nullopt, ""},
         {"EVENT:;", "The Share Dialog was canceled.;"}, {"Kivelo|FB_DIALOG_CANCELED"}, {"FB_DIALOG_CANCELED"}},
        {"failed", {Kind::FAILED, "no network", ""},
         {"EVENT:no network;", "The Share Dialog has failed:no network;"}, {"Kivelo|FB_DIALOG_FAILED"},
         {"FB_DIALOG_FAILED"}},
        {"failed without a message", {Kind::FAILED, std::nullopt, ""},
         {"EVENT:;", "The Share Dialog has failed:;"}, {"Kivelo|FB_DIALOG_FAILED"}, {"FB_DIALOG_FAILED"}},
        {"finished", {Kind::FINISHED, std::nullopt, "post_id=42"},
         {"EVENT:;", "Successfully posted to share dialog:post_id=42;"}, {"Kivelo|FB_DIALOG_FINISHED"},
         {"FB_DIALOG_FINISHED"}},
        {"any other kind: only the EVENT line", {Kind::OTHER, std::nullopt, ""}, {"EVENT:;"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drains what the start or the previous case left, so each comparison below sees one step
        // only: first the request, then the result.
        takeEvents();
        takeLogs();
        Strings codes;
        share([&](const std::string& code) { codes.push_back(code); });
        EXPECT_EQ(fake->calls.back(),
                  "facebookShareDialog(Play Glimmora II!||https://store.example/glimmora|"
                  "https://maker.example/mobile/facebook/glimmoraII.jpg)")
            << "postingFrom, desc, url, imageUrl: caption and message are not passed on";
        EXPECT_EQ(takeLogs(), (Strings{"showFacebookShareDialog;", "facebookShareDialog END;"}))
            << "END comes right after the request";
        EXPECT_EQ(takeEvents(), Strings{"Kivelo|showFacebookShareDialog"});
        ASSERT_TRUE(fake->finish(c.result));
        EXPECT_EQ(takeLogs(), c.logs);
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(codes, c.codes);
    }
    // A null callback: the result is still logged and tracked.
    share(nullptr);
    takeEvents();
    ASSERT_TRUE(fake->finish({Kind::FINISHED, std::nullopt, "ok"}));
    EXPECT_EQ(takeEvents(), Strings{"Kivelo|FB_DIALOG_FINISHED"});
}

TEST_F(SocialTest, TweetSheetsWithAndWithoutASheet) {
    start();
    struct Case {
        bool image;
        Kind kind;
        std::string action;
        std::string code;
    };
    // Callers get the FB_ codes for tweets as well, so a code alone does not tell a tweet from a
    // Facebook share. The difference shows in analytics: TW_ actions, with IMAGE appended for the
    // picture variant, such as TW_DIALOG_FAILED IMAGE alongside the code FB_DIALOG_FAILED.
    const std::vector<Case> cases = {
        {false, Kind::FINISHED, "TW_DIALOG_FINISHED", "FB_DIALOG_FINISHED"},
        {false, Kind::FAILED, "TW_DIALOG_FAILED", "FB_DIALOG_FAILED"},
        {false, Kind::CANCELLED, "TW_DIALOG_CANCELED", "FB_DIALOG_CANCELED"},
        {true, Kind::FINISHED, "TW_DIALOG_FINISHED IMAGE", "FB_DIALOG_FINISHED"},
        {true, Kind::FAILED, "TW_DIALOG_FAILED IMAGE", "FB_DIALOG_FAILED"},
        {true, Kind::CANCELLED, "TW_DIALOG_CANCELED IMAGE", "FB_DIALOG_CANCELED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        takeEvents();
        takeLogs();
        Strings codes;
        auto done = [&](const std::string& code) { codes.push_back(code); };
        if (c.image)
            Zyfo_Facebook::getInstance()->twitterImage("I scored!", nullptr, done);
        else
            Zyfo_Facebook::getInstance()->twitterText("I scored!", done);
        EXPECT_EQ(fake->calls.back(), c.image ? "tweetWithImage(I scored!|none)" : "tweet(I scored!)");
        EXPECT_EQ(takeEvents(), Strings{c.image ? "Kivelo|Twitter Image" : "Kivelo|Twitter Text"});
        EXPECT_EQ(takeLogs(), Strings{c.image ? "Twitter Image:I scored!;" : "Twitter Text:I scored!;"});
        EXPECT_TRUE(codes.empty());
        ASSERT_TRUE(fake->finish({c.kind, std::nullopt, ""}));
        EXPECT_EQ(takeEvents(), Strings{"Kivelo|" + c.action});
        EXPECT_TRUE(takeLogs().empty()) << "tweet results are not logged";
        EXPECT_EQ(codes, Strings{c.code});
    }

    // No tweet sheet: FB_NOT_SUPPORT once, before the call returns.
    fake->tweetSheet = false;
    for (bool image : {false, true}) {
        Strings codes;
        // The fake holds a listener for each request, so an unchanged count shows that no sheet
        // was opened. The callback has already run when the call returns, which callers must
        // expect: whatever it uses has to be ready beforehand.
        const size_t requests = fake->listeners.size();
        auto done = [&](const std::string& code) { codes.push_back(code); };
        if (image)
            Zyfo_Facebook::getInstance()->twitterImage("x", nullptr, done);
        else
            Zyfo_Facebook::getInstance()->twitterText("x", done);
        EXPECT_EQ(codes, Strings{"FB_NOT_SUPPORT"});
        EXPECT_EQ(fake->listeners.size(), requests) << "no sheet is asked for";
    }
    // Text and picture share one action here, without the IMAGE suffix.
    EXPECT_EQ(takeEvents(), (Strings{"Kivelo|Twitter Not Support", "Kivelo|Twitter Not Support"}));
}

// There are two levels of support: the extension as a whole is there, Facebook is not.
// sessionStarted() stays false, so share and login ask for nothing and the share callback does not
// come, not even with an error code; a caller must not wait for it. Tweets do not depend on the
// Facebook session and still get their result.
TEST_F(SocialTest, WithoutFacebookTheShareDialogIsSilentAndTweetsStillWork) {
    fake->facebookSupported = false;
    start();
    EXPECT_FALSE(api->sessionStarted());
    EXPECT_EQ(takeEvents(), (Strings{"Kivelo|support", "Kivelo|Facebook not support"}));
    bool called = false;
    share([&](const std::string&) { called = true; });
    Zyfo_Facebook::getInstance()->loginFacebook();
    Zyfo_Facebook::getInstance()->logoutFacebook();
    EXPECT_FALSE(Zyfo_Facebook::getInstance()->isUserLogin());
    EXPECT_TRUE(fake->listeners.empty());
    EXPECT_FALSE(called);
    Strings codes;
    Zyfo_Facebook::getInstance()->twitterText("hi", [&](const std::string& c) { codes.push_back(c); });
    ASSERT_TRUE(fake->finish({Kind::FINISHED, std::nullopt, ""}));
    EXPECT_EQ(codes, Strings{"FB_DIALOG_FINISHED"});
}

TEST_F(SocialTest, LoginOnlyWhenNobodyIsAuthenticatedAndSessionEventsAreReported) {
    start();
    takeLogs();
    fake->calls.clear();
    Zyfo_Facebook::getInstance()->loginFacebook();
    EXPECT_EQ(fake->calls, (Strings{"isFacebookAuthenticated()", "facebookLogin(public_profile,user_friends)"}));
    EXPECT_EQ(takeLogs(), Strings{"Facebook Waiting for login response...;"});
    fake->authenticated = true;
    fake->calls.clear();
    Zyfo_Facebook::getInstance()->loginFacebook();
    EXPECT_EQ(fake->calls, Strings{"isFacebookAuthenticated()"}) << "asks for nothing";
    EXPECT_EQ(takeLogs(), Strings{"done (already authenticated);"});
    Zyfo_Facebook::getInstance()->logoutFacebook();
    EXPECT_EQ(fake->calls.back(), "facebookLogout()");
    EXPECT_EQ(takeLogs(), Strings{"logoutFacebook;"});

    takeEvents();
    FakeSocialExtension::fire(fake->onFacebookLoggedIn);
    FakeSocialExtension::fire(fake->onFacebookLoggedOut);
    FakeSocialExtension::fire(fake->onFacebookLoginCancelled);
    FakeSocialExtension::fire(fake->onFacebookLoginFailed, std::string("denied"));
    // Five notifications are fired but four events and four lines follow: failed read permissions
    // are neither tracked nor logged. The reason "denied" reaches the log line only, not the
    // event.
    FakeSocialExtension::fire(fake->onReadPermissionsFailed, std::string("x"));
    EXPECT_EQ(takeEvents(), (Strings{"Kivelo|Facebook Login success", "Kivelo|Facebook LogOut",
                                     "Kivelo|Facebook Login Canceled", "Kivelo|Facebook Login Failed"}));
    EXPECT_EQ(takeLogs(), (Strings{"Facebook Login;", "Facebook Log Out;", "Facebook Login Canceled;",
                                   "Facebook Login Failed;denied"}));
    Zyfo_Facebook::getInstance()->inviteFriends("come", "a", "b");
    // The last call is still the logout from above, which is how the absence of a request is seen.
    EXPECT_EQ(fake->calls.back(), "facebookLogout()") << "inviteFriends does nothing";
}

// The flag is set before the start, since support is asked there. Unlike a missing tweet sheet,
// which answers FB_NOT_SUPPORT, an unsupported extension leaves the tweet callback uncalled, and
// isUserLogin() returns false without asking the fake.
TEST_F(SocialTest, UnsupportedNothingIsForwardedAndNoCallbackComes) {
    fake->supported = false;
    start();
    EXPECT_FALSE(Zyfo_Facebook::getInstance()->isSupported());
    EXPECT_EQ(takeEvents(), Strings{"Kivelo|not support"});
    EXPECT_EQ(takeLogs(), Strings{"Kivelo not support;"});
    fake->calls.clear();
    bool called = false;
    share([&](const std::string&) { called = true; });
    Zyfo_Facebook::getInstance()->twitterText("x", [&](const std::string&) { called = true; });
    EXPECT_FALSE(Zyfo_Facebook::getInstance()->isUserLogin());
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_FALSE(called) << "not even FB_NOT_SUPPORT";
}

TEST_F(SocialTest, TheDesktopHasNoSocialNetwork) {
    rt::ext::setSocialExtensionFactory(nullptr);
    // A null factory does not give a null extension: makeSocialExtension() returns one that
    // answers false to each support query, so a session can still be started on it.
    auto ext = rt::ext::makeSocialExtension();
    EXPECT_FALSE(ext->isSupported());
    EXPECT_FALSE(ext->isFacebookSupported());
    EXPECT_FALSE(ext->isTweetSheetAvailable());
    auto desktopApi = std::make_shared<FacebookApi>();
    Zyfo_Facebook::getInstance()->startSession(desktopApi, "123456789012345", {});
    EXPECT_FALSE(Zyfo_Facebook::getInstance()->isSupported());
}

}  // namespace

namespace {

// The manager keeps the support it learned from the first start, so isSupported() is no sign that
// the current implementation has a working extension. The silence therefore has to come from the
// second implementation itself, and the calls must not fall back to the first either: both fakes
// stay untouched.
TEST_F(SocialTest, ASecondStartWithAnUnstartedImplementationForwardsNothing) {
    start();
    auto second = std::make_shared<FacebookApi>();
    auto secondFake = std::make_shared<FakeSocialExtension>();
    secondFake->supported = false;
    rt::ext::setSocialExtensionFactory([secondFake] { return secondFake; });
    Zyfo_Facebook::getInstance()->startSession(second, "1", {});
    EXPECT_TRUE(Zyfo_Facebook::getInstance()->isSupported()) << "never set back";
    fake->calls.clear();
    secondFake->calls.clear();
    bool called = false;
    Zyfo_Facebook::getInstance()->twitterText("x", [&](const std::string&) { called = true; });
    share(nullptr);
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(secondFake->calls.empty());
    EXPECT_FALSE(called);
}

}  // namespace
