/*
 * Checks the opening of web addresses and the showing of message boxes, with the system's side
 * replaced by lambdas that record what they are given. Each fixture hooks its lambda into rt in
 * SetUp and takes it out in TearDown. An address is recorded inside the openURL call, so those
 * tests look right after it. A box is recorded at once too, but its answer goes through the
 * runtime's task queue, so the dialog tests drain the queue before they expect a callback.
 */
#include <gtest/gtest.h>

#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"

namespace {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return answer;
        });
        rt::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    }
    // The lambdas hold this, so they must be gone before the fixture is destroyed; a later call
    // would write into dead vectors.
    void TearDown() override {
        rt::setURLOpener(nullptr);
        rt::setTraceSink(nullptr);
    }
    std::vector<std::string> opened;
    std::vector<std::string> traces;
    // Read at the moment of the call, so a test can turn the opener's answer to false halfway
    // through.
    bool answer = true;
};

TEST_F(BrowserTest, OnlyHttpAndHttpsReachTheOpener) {
    // The scheme is matched without regard to case, and text without a scheme is refused just like
    // the empty string.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://play.google.com/store/apps/developer?id=Telvari", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"", false},
        {"example.com", false},
    };
    for (const auto& [url, ok] : cases) {
        opened.clear();
        traces.clear();
        EXPECT_EQ(rt::openURL(url), ok) << url;
        EXPECT_EQ(opened.size(), ok ? 1u : 0u) << url;
        // A refusal leaves a trace line and a success leaves none, so the traces must be empty
        // exactly when ok is true.
        EXPECT_EQ(traces.empty(), ok) << url;
    }
    answer = false;  // the system refuses: the caller hears false
    EXPECT_FALSE(rt::openURL("https://example.com"));
}

TEST_F(BrowserTest, RequestVariablesGoInTheQueryAndPostIsRefused) {
    rt::URLRequest get("https://example.com/page?x=1#top");
    get.variables = {{"id", "a b"}};
    EXPECT_TRUE(rt::openURL(get));
    // The new variable joins the existing query with & and goes in before the fragment: x=1 plus
    // id "a b" gives x=1&id=a+b, then #top, with the space written as +.
    EXPECT_EQ(opened.back(), "https://example.com/page?x=1&id=a+b#top");

    rt::URLRequest post("https://example.com/form");
    post.method = rt::URLRequest::Method::POST;
    post.variables = {{"id", "1"}};
    opened.clear();
    EXPECT_FALSE(rt::openURL(post));
    EXPECT_TRUE(opened.empty());
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setDialogPresenter([this](const rt::DialogRequest& r) {
            shown.push_back(r);
            return press;
        });
    }
    void TearDown() override { rt::setDialogPresenter(nullptr); }
    std::vector<rt::DialogRequest> shown;
    // The index the fake presenter returns at once; -1 stands for a box closed without a button.
    int press = 0;
};

TEST_F(DialogTest, TheAnswerReachesTheCallbackAtTheNextFrame) {
    struct Case {
        const char* what;
        int press;
        bool yesNo;
        std::string answer;  // "" when no callback comes
    };
    const std::vector<Case> cases = {
        {"one button", 0, false, "Ok"},
        {"yes", 0, true, "Yes"},
        {"no", 1, true, "No"},
        {"closed without a button", -1, true, ""},
        {"an answer out of range", 5, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        press = c.press;
        std::vector<std::string> answers;
        auto done = [&](const std::string& label) { answers.push_back(label); };
        if (c.yesNo) rt::showYesNoBox("Rate", "Do you like it?", "Yes", "No", done);
        else rt::showMessageBox("Sorry!", "We cannot complete the request.", "Ok", done);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.yesNo ? "Rate" : "Sorry!");
        EXPECT_EQ(shown[0].buttons.size(), c.yesNo ? 2u : 1u);
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        // The callback holds answers by reference, so the queue has to be emptied before this pass
        // ends and the vector is gone.
        rt::Runtime::instance().drainTasks();
        if (c.answer.empty()) {
            EXPECT_TRUE(answers.empty());
        } else {
            EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        }
    }
    // a box without a callback is still shown
    shown.clear();
    rt::showYesNoBox("t", "m", "Yes", "No", nullptr);
    rt::showMessageBox("t", "m", "Ok");
    EXPECT_EQ(shown.size(), 2u);
    // The queue must also run through when there is no callback to call.
    rt::Runtime::instance().drainTasks();
}

TEST_F(DialogTest, AnyBoxAnswersTheButtonIndexOrMinusOneWhenClosed) {
    // With three buttons the valid indexes are 0 to 2, so 3 comes back as -1. Unlike the labelled
    // boxes above, this callback runs even when the box was closed.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {2, 2}, {-1, -1}, {3, -1}};
    for (const auto& [pressed, answer] : cases) {
        SCOPED_TRACE(pressed);
        shown.clear();
        press = pressed;
        std::vector<int> answers;
        rt::showDialog({"Rate My App", "Please rate it", {"Rate Now", "Not Now", "Never"}},
                       [&](int i) { answers.push_back(i); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Rate Now", "Not Now", "Never"}));
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        rt::Runtime::instance().drainTasks();
        EXPECT_EQ(answers, std::vector<int>{answer});
    }
}

}  // namespace
