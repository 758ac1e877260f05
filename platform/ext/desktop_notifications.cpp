/*
 * Keeps a schedule of local notifications in a shared object and delivers them while the game
 * runs. Each record is stored under its id as text, so the schedule outlasts a run. Scheduling and
 * cancelling change the store, write it out and recompute nextDue_, the earliest due time, which
 * lets the per-frame check return at once when nothing is due. Entries that came due between runs
 * are dropped or moved on at construction. The remaining methods answer the network type, show
 * dialogs and trace vibrations.
 */
#include "platform/ext/desktop_notifications.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <tuple>

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace rt::ext {

namespace {

using nlohmann::json;

// Due times are stored and compared in later runs, so they need the wall clock; a steady clock has
// no fixed starting point across restarts.
int64_t systemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A missing field or one of another type reads as an empty text, so a damaged record can still be
// delivered.
std::string textOf(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The whole key must be a number that fits an int: "12" and "-5" are accepted, "12a", " 7" and ""
// are not.
bool parseId(const std::string& key, int& id) {
    const auto* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, id);
    return ec == std::errc() && ptr == end && !key.empty();
}

// A repeat of 0 marks a notification that is delivered once; other repeats are in seconds.
json record(int64_t timeMs, int repeat, const std::string& title, const std::string& message,
            const std::string& action, const json& extra) {
    return json{{"time", timeMs}, {"repeat", repeat},   {"title", title},
                {"message", message}, {"action", action}, {"extra", extra}};
}

}  // namespace

std::shared_ptr<DesktopNotificationsExtension> DesktopNotificationsExtension::create(Clock clock) {
    return rt::make<DesktopNotificationsExtension>(std::move(clock));
}

// An empty clock falls back to the system clock; passing one lets the caller control time.
DesktopNotificationsExtension::DesktopNotificationsExtension(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(systemClockMs)) {}

DesktopNotificationsExtension::~DesktopNotificationsExtension() = default;

void DesktopNotificationsExtension::construct() {
    store_ = SharedObject::getLocal(STORE_NAME);
    bool changed = false;
    // Delivers nothing: this pass clears out entries that came due before this run and those that
    // cannot be read.
    takeDue(clock_(), false, changed);
    if (changed) save();
    refreshNextDue();
    frameHook_ = std::make_shared<EventDispatcher>();
    // The listener holds a weak pointer, so it does not keep the extension alive and does nothing
    // once the extension is gone.
    std::weak_ptr<DesktopNotificationsExtension> weak = sharedAs<DesktopNotificationsExtension>();
    frameHook_->addEventListener(Event::ENTER_FRAME, this, [weak](Event&) {
        if (auto self = weak.lock()) self->deliverDue();
    });
}

std::vector<int> DesktopNotificationsExtension::scheduledIds() const {
    std::vector<int> ids;
    for (const auto& [key, value] : store_->data().items()) {
        int id = 0;
        if (parseId(key, id)) ids.push_back(id);
    }
    // The keys are texts, in whose order "10" comes before "2"; sorting puts the ids in numeric
    // order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Answers -1 for an id that is not scheduled.
int64_t DesktopNotificationsExtension::dueTime(int id) const {
    const json* r = store_->find(std::to_string(id));
    return r && r->is_object() && (*r)["time"].is_number_integer() ? (*r)["time"].get<int64_t>() : -1;
}

// Removes or moves on every entry due at now, and returns their events only if deliver is set.
// changed is set to true when the store was altered but never reset, so the caller must start it
// at false. Writing the store and refreshing nextDue_ are left to the caller.
std::vector<NotificationEvent> DesktopNotificationsExtension::takeDue(int64_t now, bool deliver, bool& changed) {
    std::vector<std::tuple<int64_t, int, NotificationEvent>> due;
    // A copy, because the loop removes and replaces entries in the store while walking over them.
    const json entries = store_->data();
    for (const auto& [key, r] : entries.items()) {
        int id = 0;
        const bool wellFormed = parseId(key, id) && r.is_object() && r.contains("time") &&
                                r["time"].is_number_integer();
        if (!wellFormed) {
            trace("notifications: a schedule entry that cannot be read is dropped: " + key);
            store_->remove(key);
            changed = true;
            continue;
        }
        const int64_t time = r["time"].get<int64_t>();
        if (time > now) continue;
        const int repeat = r.contains("repeat") && r["repeat"].is_number_integer() ? r["repeat"].get<int>() : 0;
        if (deliver) {
            due.emplace_back(time, id,
                             NotificationEvent{NotificationEvent::RECEIVED, textOf(r, "title"), textOf(r, "message"),
                                               r.contains("extra") ? r["extra"] : json()});
        } else {
            trace("notifications: notification " + key + " was due while the game was not running; dropped");
        }
        if (repeat > 0) {
            const int64_t period = int64_t(repeat) * 1000;
            json next = r;
            // Moves to the first repetition strictly after now, so periods that were missed give
            // one event and not a burst. With time 1000, a repeat of 5 seconds and now 12000, the
            // division gives 2, plus 1 makes 3 periods, and the next time is 16000. When now
            // equals time, the result is one period later.
            next["time"] = time + ((now - time) / period + 1) * period;
            store_->set(key, next);
        } else {
            store_->remove(key);
        }
        changed = true;
    }
    // Earliest first, with the lower id first among equal times.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<NotificationEvent> out;
    for (auto& d : due) out.push_back(std::move(std::get<2>(d)));
    return out;
}

void DesktopNotificationsExtension::deliverDue() {
    const int64_t now = clock_();
    // The usual way out on a frame; with an empty schedule nextDue_ is INT64_MAX, so the store is
    // not searched.
    if (now < nextDue_) return;
    bool changed = false;
    const auto events = takeDue(now, true, changed);
    // The schedule is written and nextDue_ updated before any handler runs, so a handler may
    // itself schedule or cancel. Events already collected are still delivered.
    if (changed) save();
    refreshNextDue();
    for (const auto& e : events) {
        trace("notifications: delivered \"" + e.title + "\" extra " +
              e.extra.dump(-1, ' ', false, json::error_handler_t::replace));
        // The handler is copied before the call, so it may replace itself; the next event then
        // goes to the new one.
        if (auto handler = onNotificationReceived) handler(e);
    }
}

// A failed write is only traced, and the caller carries on.
void DesktopNotificationsExtension::save() {
    auto result = store_->flush();
    if (!result) trace("notifications: the schedule could not be written: " + result.message);
}

void DesktopNotificationsExtension::refreshNextDue() {
    nextDue_ = INT64_MAX;
    for (int id : scheduledIds()) nextDue_ = std::min(nextDue_, dueTime(id));
}

// Any interface that is up and not loopback counts as WIFI, whatever its real kind. A loopback
// that is up beside a network card that is down gives NONE.
NetworkType DesktopNotificationsExtension::networkTypeOf(const std::vector<Interface>& interfaces) {
    for (const auto& i : interfaces)
        if (i.up && !i.loopback) return NetworkType::WIFI;
    return NetworkType::NONE;
}

NetworkType DesktopNotificationsExtension::networkType() {
    std::vector<Interface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkType::NONE;
    for (ifaddrs* i = list; i; i = i->ifa_next)
        interfaces.push_back({(i->ifa_flags & IFF_UP) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0});
    // The list belongs to the caller of getifaddrs(); only the two flags were copied out of it.
    freeifaddrs(list);
    return networkTypeOf(interfaces);
}

void DesktopNotificationsExtension::vibrate(double duration) {
    trace("notifications: vibrate " + std::to_string(duration) + " (nothing to vibrate here)");
}

void DesktopNotificationsExtension::showConfirmationDialog(const std::string& title, const std::string& message,
                                                           const std::string& buttonLabel) {
    showDialog({title, message, {buttonLabel}}, nullptr);
}

void DesktopNotificationsExtension::showYesNoDialog(const std::string& title, const std::string& message,
                                                    const std::string& yesLabel, const std::string& noLabel,
                                                    DialogDone done) {
    if (!done) {
        showDialog({title, message, {yesLabel, noLabel}}, nullptr);
        return;
    }
    // The callback owns copies of the labels, since it may run after this call has returned.
    // Button 0 answers with yesLabel, and every other value with noLabel.
    showDialog({title, message, {yesLabel, noLabel}},
            [done = std::move(done), yesLabel, noLabel](int pressed) { done(pressed == 0 ? yesLabel : noLabel); });
}

// Widened before multiplying: 3,000,000 seconds are 3,000,000,000 ms, too many for a 32-bit int.
int64_t DesktopNotificationsExtension::timeFromNow(int seconds) { return clock_() + int64_t(seconds) * 1000; }

void DesktopNotificationsExtension::scheduleNotification(int id, int64_t timeMs, const std::string& title,
                                                         const std::string& message, const std::string& action,
                                                         const json& extra, int) {
    // The id is the key, so scheduling it again replaces the earlier record. A time already past
    // is delivered at the next frame check.
    store_->set(std::to_string(id), record(timeMs, 0, title, message, action, extra));
    save();
    refreshNextDue();
}

void DesktopNotificationsExtension::scheduleRepeatingNotification(int id, int64_t timeMs, int repeat,
                                                                  const std::string& title,
                                                                  const std::string& message,
                                                                  const std::string& action, const json& extra) {
    // takeDue() treats a repeat of 0 or less as a single delivery, so such a value is refused here
    // and an existing entry with this id stays as it was.
    if (repeat <= 0) {
        trace("notifications: a repeating notification needs a repeat of at least 1 second; " + std::to_string(id) +
              " is not scheduled");
        return;
    }
    store_->set(std::to_string(id), record(timeMs, repeat, title, message, action, extra));
    save();
    refreshNextDue();
}

void DesktopNotificationsExtension::cancelNotification(int id) {
    const std::string key = std::to_string(id);
    // An unknown id returns early and spares a write of the unchanged schedule.
    if (!store_->has(key)) return;
    store_->remove(key);
    save();
    refreshNextDue();
}

void DesktopNotificationsExtension::cancelAllNotifications() {
    auto result = store_->clear();
    if (!result) trace("notifications: the schedule could not be written: " + result.message);
    // Nothing is left to wait for, so the value is set directly instead of searching the store.
    nextDue_ = INT64_MAX;
}

}  // namespace rt::ext
