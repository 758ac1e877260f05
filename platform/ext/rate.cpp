/*
 * Counts launches and events in a stored object and, once both thresholds are met, asks the player
 * to rate. A count posts the prompt, the dialog hands the pressed button's index to choose(), and
 * that opens the page, stores a refusal or just reports. Posted work and dialog answers hold the
 * extension weakly, so it must be owned by a shared_ptr: otherwise they find no object and do
 * nothing. The fake records calls instead.
 */
#include "platform/ext/rate.h"

#include <cstdint>

#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace rt::ext {

namespace {

std::function<std::shared_ptr<RateExtension>()>& factory() {
    static std::function<std::shared_ptr<RateExtension>()> f;
    return f;
}

std::shared_ptr<SharedObject> store() { return SharedObject::getLocal(DesktopRateExtension::STORE_NAME); }

// A missing store, a missing key and a value that isn't an integer all read as 0, so a first run
// starts counting at 0.
int storedInt(const std::string& key) {
    auto s = store();
    const nlohmann::json* v = s ? s->find(key) : nullptr;
    return v && v->is_number_integer() ? v->get<int>() : 0;
}

void write(SharedObject& s) {
    const FlushResult r = s.flush();
    if (!r.ok) trace("rate prompt: its store could not be written: " + r.message);
}

}  // namespace

const std::string DesktopRateExtension::CURRENT_VERSION = "1.0.0";

std::shared_ptr<RateExtension> makeRateExtension() {
    if (factory()) return factory()();
    return std::make_shared<DesktopRateExtension>();
}

void setRateExtensionFactory(std::function<std::shared_ptr<RateExtension>()> f) { factory() = std::move(f); }

// --- desktop ---

int DesktopRateExtension::launches() const { return storedInt(KEY_LAUNCHES); }
int DesktopRateExtension::events() const { return storedInt(KEY_EVENTS); }

void DesktopRateExtension::later(std::function<void(DesktopRateExtension&)> fn) {
    std::weak_ptr<DesktopRateExtension> weak = weak_from_this();
    Runtime::instance().post([weak, fn = std::move(fn)] {
        if (auto self = weak.lock()) fn(*self);
    });
}

void DesktopRateExtension::count(const std::string& key) {
    auto s = store();
    if (!s) return;
    const int now = storedInt(key);
    // At INT32_MAX the count stays put, since one more would overflow int.
    if (now < INT32_MAX) s->set(key, now + 1);
    write(*s);
    if (!_autoPrompt || _prompting || hasRatedCurrentVersion()) return;
    const nlohmann::json* never = s->find(KEY_NEVER);
    if (never && never->is_boolean() && never->get<bool>()) return;
    // With the default config, 5 launches and 0 events, the fifth launch gets past this: 5 < 5 and
    // 0 < 0 are both false. Choosing later resets nothing, so the next count asks again.
    if (launches() < _config.launchesUntilPrompt || events() < _config.eventsUntilPrompt) return;
    // Asked from a frame of its own, never inside the count.
    later([](DesktopRateExtension& self) {
        // Several counts may queue this before the first runs; that one sets _prompting and the
        // rest stop here while its box is open.
        if (!self._prompting) self.showRatingPrompt(self._config.title, self._config.message);
    });
}

void DesktopRateExtension::incrementLaunchCount() { count(KEY_LAUNCHES); }
void DesktopRateExtension::incrementEventCount() { count(KEY_EVENTS); }

void DesktopRateExtension::showRatingPrompt(const std::string& title, const std::string& message) {
    if (_prompting) return;  // one box at a time
    _prompting = true;
    later([](DesktopRateExtension& self) {
        if (self.onRateDisplayed) self.onRateDisplayed();
    });
    std::weak_ptr<DesktopRateExtension> weak = weak_from_this();
    // The order of the labels fixes the indices that choose() tests: 0 rate, 1 later, 2 never.
    showDialog({title, message, {_config.rateLabel, _config.laterLabel, _config.neverLabel}}, [weak](int pressed) {
        if (auto self = weak.lock()) self->choose(pressed);
    });
}

void DesktopRateExtension::choose(int pressed) {
    // Cleared before the callbacks, so that one of them may call showRatingPrompt() again.
    _prompting = false;
    if (pressed == 0) {
        openRatingPage();
        if (onDidRate) onDidRate();
    } else if (pressed == 2) {
        if (auto s = store()) {
            s->set(KEY_NEVER, true);
            write(*s);
        }
        if (onWillNeverRate) onWillNeverRate();
    } else {
        // "later", or the box closed without a button
        if (onDeclinedToRate) onDeclinedToRate();
    }
}

void DesktopRateExtension::openRatingPage() {
    if (_config.ratingPage.empty()) {
        trace("rate prompt: no rating page address was given");
        return;
    }
    // A page that didn't open leaves the version unrated, so automatic prompting can still ask.
    if (!openURL(_config.ratingPage)) return;
    if (auto s = store()) {
        s->set(KEY_RATED_VERSION, _version);
        write(*s);
    }
}

void DesktopRateExtension::showRatingPageNow() { openRatingPage(); }

// Only an exact match counts: with "1.0.0" stored, a build of "1.1.0" is unrated and may be asked
// again.
bool DesktopRateExtension::hasRatedCurrentVersion() {
    auto s = store();
    const nlohmann::json* v = s ? s->find(KEY_RATED_VERSION) : nullptr;
    return v && v->is_string() && v->get<std::string>() == _version;
}

// Also lifts a never choice. The config, the auto-prompt switch and an open box are left as they
// are.
void DesktopRateExtension::reset() {
    auto s = store();
    if (!s) return;
    for (const auto& key : {KEY_LAUNCHES, KEY_EVENTS, KEY_RATED_VERSION, KEY_NEVER}) s->remove(key);
    write(*s);
}

// --- fake ---

bool FakeRateExtension::isSupported() {
    calls.push_back("isSupported()");
    return supported;
}

void FakeRateExtension::create(const RatePromptConfig& c) {
    calls.push_back("create(" + c.appId + "|" + c.title + "|" + c.message + "|" + c.rateLabel + "|" + c.laterLabel +
                    "|" + c.neverLabel + "|" + std::to_string(c.launchesUntilPrompt) + "," +
                    std::to_string(c.eventsUntilPrompt) + "," + std::to_string(c.daysUntilPrompt) + "," +
                    std::to_string(c.daysBeforeReminding) + "|" + c.ratingPage + ")");
}

void FakeRateExtension::showRatingPrompt(const std::string& title, const std::string& message) {
    calls.push_back("showRatingPrompt(" + title + "|" + message + ")");
}

bool FakeRateExtension::hasRatedCurrentVersion() {
    calls.push_back("hasRatedCurrentVersion()");
    return rated;
}

}  // namespace rt::ext
