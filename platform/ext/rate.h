// The rate-prompt extension: launch and event counting, the rating prompt, the store's
// rating page, automatic prompting and the rated-version question.
//
// Events reach the callbacks the user sets, on the main thread, at the earliest on the
// frame after the request; never inside the call.
//
// Three implementations: DesktopRateExtension (a native box with the three labels; the
// rating page through the browser), FakeRateExtension (scriptable, for tests) and
// NullRateExtension (unsupported, does nothing).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt::ext {

// What the prompt is made with. The four numbers are kept as given; see each
// implementation for what it makes of them.
struct RatePromptConfig {
    std::string appId;
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    std::string neverLabel;
    int launchesUntilPrompt = 5;
    int eventsUntilPrompt = 0;
    int daysUntilPrompt = 0;
    int daysBeforeReminding = 1;
    // The address of the game's rating page; given by the game, "" when it has none.
    std::string ratingPage;
};

class RateExtension {
public:
    virtual ~RateExtension() = default;

    virtual bool isSupported() = 0;
    virtual void create(const RatePromptConfig& config) = 0;
    virtual void incrementLaunchCount() = 0;
    virtual void incrementEventCount() = 0;
    virtual void showRatingPrompt(const std::string& title, const std::string& message) = 0;
    virtual void showRatingPageNow() = 0;
    virtual void setAutoPrompt(bool on) = 0;
    virtual bool hasRatedCurrentVersion() = 0;
    virtual void reset() = 0;
    virtual void useAmazonAppStore() = 0;

    std::function<void()> onDidRate;
    std::function<void()> onDeclinedToRate;
    std::function<void()> onWillNeverRate;
    std::function<void()> onRateDisplayed;
    std::function<void()> onRateNotDisplayed;  // the network is unavailable
};

// The desktop prompt: a native box (rt::showDialog) whose buttons are the rate, later and
// never labels; a box closed without a button counts as later. Rating opens the rating
// page in the browser and marks this version rated. Its counts and the rated version are
// kept in its own store "DesktopRatePrompt" next to the game's stores.
//
// Automatic prompting (on until switched off, for the run) asks when a count reaches its
// threshold: at least launchesUntilPrompt launches and eventsUntilPrompt events, this
// version not rated and never not chosen. The two day counts are kept and not used.
class DesktopRateExtension : public RateExtension, public std::enable_shared_from_this<DesktopRateExtension> {
public:
    static inline const std::string STORE_NAME = "DesktopRatePrompt";
    static inline const std::string KEY_LAUNCHES = "launches";
    static inline const std::string KEY_EVENTS = "events";
    static inline const std::string KEY_RATED_VERSION = "ratedVersion";
    static inline const std::string KEY_NEVER = "neverAsk";
    // The version the desktop build counts as the current one.
    static const std::string CURRENT_VERSION;

    explicit DesktopRateExtension(std::string version = CURRENT_VERSION) : _version(std::move(version)) {}

    bool isSupported() override { return true; }
    void create(const RatePromptConfig& config) override { _config = config; }
    void incrementLaunchCount() override;
    void incrementEventCount() override;
    void showRatingPrompt(const std::string& title, const std::string& message) override;
    void showRatingPageNow() override;
    void setAutoPrompt(bool on) override { _autoPrompt = on; }
    bool hasRatedCurrentVersion() override;
    void reset() override;
    void useAmazonAppStore() override { _amazon = true; }

    bool autoPrompt() const { return _autoPrompt; }
    bool amazonStore() const { return _amazon; }
    int launches() const;
    int events() const;

private:
    void count(const std::string& key);
    void choose(int pressed);
    // Opens the rating page; on success this version counts as rated.
    void openRatingPage();
    void later(std::function<void(DesktopRateExtension&)> fn);

    std::string _version;
    RatePromptConfig _config;
    bool _autoPrompt = true;
    bool _amazon = false;
    bool _prompting = false;
};

// Scriptable stand-in for tests: records every call as a text line in order
// ("create(id|title|message|Rate Now|Not Now|Don´t ask again|5,0,0,1|page)",
// "incrementLaunchCount()"), answers from its fields, and lets the test fire events.
class FakeRateExtension : public RateExtension {
public:
    bool supported = true;
    bool rated = false;
    std::vector<std::string> calls;

    bool isSupported() override;
    void create(const RatePromptConfig& config) override;
    void incrementLaunchCount() override { calls.push_back("incrementLaunchCount()"); }
    void incrementEventCount() override { calls.push_back("incrementEventCount()"); }
    void showRatingPrompt(const std::string& title, const std::string& message) override;
    void showRatingPageNow() override { calls.push_back("showRatingPageNow()"); }
    void setAutoPrompt(bool on) override { calls.push_back(on ? "setAutoPrompt(on)" : "setAutoPrompt(off)"); }
    bool hasRatedCurrentVersion() override;
    void reset() override { calls.push_back("reset()"); }
    void useAmazonAppStore() override { calls.push_back("useAmazonAppStore()"); }

    template <class F, class... A>
    static void fire(const std::function<F>& event, A&&... args) {
        if (event) event(std::forward<A>(args)...);
    }
};

class NullRateExtension : public RateExtension {
public:
    bool isSupported() override { return false; }
    void create(const RatePromptConfig&) override {}
    void incrementLaunchCount() override {}
    void incrementEventCount() override {}
    void showRatingPrompt(const std::string&, const std::string&) override {}
    void showRatingPageNow() override {}
    void setAutoPrompt(bool) override {}
    bool hasRatedCurrentVersion() override { return false; }
    void reset() override {}
    void useAmazonAppStore() override {}
};

// The installed factory's product; by default a new DesktopRateExtension.
std::shared_ptr<RateExtension> makeRateExtension();
// Installs the factory; an empty function restores the desktop default.
void setRateExtensionFactory(std::function<std::shared_ptr<RateExtension>()> factory);

}  // namespace rt::ext
