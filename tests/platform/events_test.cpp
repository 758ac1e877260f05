/*
 * Checks how events reach listeners, first on a single dispatcher, then along a parent chain of
 * sprites, then by broadcast to separate dispatchers. Listeners append to a log string, so
 * comparing the log proves both who ran and in what order. A listener is identified by event type,
 * key address and capture flag, not by its callable. Several tests remove listeners, owners or
 * tree nodes from inside a running listener, because dispatch has to cope with its own targets
 * changing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/display.h"
#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/trace_capture.h"

using namespace rt;

namespace {

// Only the addresses matter, as listener identities; the values are never read. At namespace scope
// they stay distinct and outlive every dispatcher used here.
int keyA, keyB, keyC;

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

}  // namespace

// keyB is added before keyA so that "BA" can only come from the order of adding, not from the
// order of the keys.
TEST(EventDispatcher, ListenersRunInAddOrderAndDuplicatesAreIgnored) {
    EventDispatcher d;
    std::string log;
    d.addEventListener("x", &keyB, [&](Event&) { log += "B"; });
    d.addEventListener("x", &keyA, [&](Event&) { log += "A"; });
    d.addEventListener("x", &keyB, [&](Event&) { log += "B2"; });  // same key: ignored
    d.addEventListener("y", &keyC, [&](Event&) { log += "Y"; });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(log, "BA");
    EXPECT_TRUE(d.hasEventListener("x"));
    EXPECT_TRUE(d.hasListener("x", &keyB));
    // The last argument asks for a capture listener. B was added without capture, so the same type
    // and key do not match here.
    EXPECT_FALSE(d.hasListener("x", &keyB, true));
    // This removal names no event type, only the key. After it and the removal of A, "x" has no
    // listener left while "y", held under keyC, is untouched.
    d.removeListenersOf(&keyB);
    d.removeEventListener("x", &keyA);
    EXPECT_FALSE(d.hasEventListener("x"));
    EXPECT_TRUE(d.hasEventListener("y"));
}

TEST(EventDispatcher, SnapshotDispatchWithRemovalAndAdditionDuringDispatch) {
    EventDispatcher d;
    std::string log;
    d.addEventListener("x", &keyA, [&](Event&) {
        log += "A";
        d.removeEventListener("x", &keyB);  // B is later in the snapshot: not called
        d.addEventListener("x", &keyC, [&](Event&) { log += "C"; });  // waits for the next dispatch
    });
    d.addEventListener("x", &keyB, [&](Event&) { log += "B"; });
    Event e1("x");
    d.dispatchEvent(e1);
    EXPECT_EQ(log, "A");
    log.clear();
    Event e2("x");
    // A runs a second time here. Removing B again does nothing and adding C again is a duplicate,
    // so the log is "AC" with a single C.
    d.dispatchEvent(e2);
    EXPECT_EQ(log, "AC");
}

TEST(EventDispatcher, ListenerRemovingItselfAndDroppingLastOwnerIsSafe) {
    auto d = std::make_shared<EventDispatcher>();
    std::weak_ptr<EventDispatcher> weak = d;
    int calls = 0;
    std::shared_ptr<EventDispatcher>* owner = &d;
    d->addEventListener("x", &keyA, [&, owner](Event&) {
        ++calls;
        (*owner)->removeEventListener("x", &keyA);
        owner->reset();  // the dispatcher's last owner goes away inside its own dispatch
    });
    Event e("x");
    // lock() makes a temporary owner that lives to the end of this statement. The listener resets
    // d while the dispatch is still running, and the temporary then releases the object, which is
    // why weak has expired below.
    weak.lock()->dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
}

TEST(EventDispatcher, ExceptionInListenerIsTracedAndDispatchGoesOn) {
    TraceCapture tc;
    EventDispatcher d;
    bool second = false;
    d.addEventListener("boom", &keyA, [](Event&) { throw std::runtime_error("bad thing"); });
    d.addEventListener("boom", &keyB, [&](Event&) { second = true; });
    Event e("boom");
    d.dispatchEvent(e);
    EXPECT_TRUE(second);
    // A fatal check, because the next line indexes the first trace line. One throwing listener
    // must give exactly one line.
    ASSERT_EQ(tc.lines.size(), 1u);
    EXPECT_NE(tc.lines[0].find("bad thing"), std::string::npos);
}

// root > mid > leaf, with capture and bubble listeners on each.
struct PhaseCase {
    const char* name;
    bool bubbles;
    std::string stopAt;   // "<object>:<phase>" where a listener stops, "" for none
    // Selects stopImmediatePropagation, which also silences the later listeners on the same
    // object, instead of stopPropagation, which lets them finish.
    bool immediate;
    const char* expected;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class EventPhases : public ::testing::TestWithParam<PhaseCase> {};

// Each object gets two listeners per phase: k1 logs "name:phase" and may stop the event, k2 logs
// "+". A "+" after a name therefore shows that the object's remaining listeners still ran. The
// leaf logs only one pair, because its capture listeners do not run at the target.
TEST_P(EventPhases, CaptureTargetBubble) {
    const auto& c = GetParam();
    auto root = named("root"), mid = named("mid"), leaf = named("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    std::string log;
    int k1, k2;
    for (auto* o : {root.get(), mid.get(), leaf.get()}) {
        for (bool capture : {true, false}) {
            std::string phaseTag = capture ? "c" : "b";
            auto tag = o->name() + ":" + phaseTag;
            // tag is copied because it dies with the loop body, long before the dispatch. It names
            // the registration while ph names the live phase, so the leaf listener tagged "leaf:b"
            // logs "leaf:t".
            o->addEventListener("ev", &k1, [&, tag](Event& e) {
                std::string ph = e.eventPhase() == Event::CAPTURING_PHASE ? "c"
                                 : e.eventPhase() == Event::AT_TARGET   ? "t"
                                                                        : "b";
                // The cast holds because these listeners are only ever added to sprites.
                auto* cur = static_cast<DisplayObject*>(e.currentTarget());
                log += cur->name() + ":" + ph + " ";
                if (tag == c.stopAt) {
                    if (c.immediate) e.stopImmediatePropagation();
                    else e.stopPropagation();
                }
            }, capture);
            o->addEventListener("ev", &k2, [&, tag](Event&) { log += "+ "; }, capture);
        }
    }
    Event e("ev", c.bubbles);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, c.expected) << c.name;
    // The target stays the leaf after the dispatch, also in the cases where propagation was
    // stopped on the way.
    EXPECT_EQ(e.target(), leaf.get());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventPhases,
    ::testing::Values(
        PhaseCase{"bubbling", true, "", false, "root:c + mid:c + leaf:t + mid:b + root:b + "},
        PhaseCase{"not bubbling", false, "", false, "root:c + mid:c + leaf:t + "},
        PhaseCase{"stop in capture", true, "mid:c", false, "root:c + mid:c + "},
        PhaseCase{"stop immediate in capture", true, "mid:c", true, "root:c + mid:c "},
        PhaseCase{"stop at target", true, "leaf:b", false, "root:c + mid:c + leaf:t + "},
        PhaseCase{"stop immediate at target", true, "leaf:b", true, "root:c + mid:c + leaf:t "},
        PhaseCase{"stop in bubble", true, "mid:b", false, "root:c + mid:c + leaf:t + mid:b + "},
        PhaseCase{"stop immediate in bubble", true, "mid:b", true, "root:c + mid:c + leaf:t + mid:b "}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "stop at
        // target" becomes "stop_at_target".
        std::string n = info.param.name;
        for (auto& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST(EventPhases, PathIsFixedWhenDispatchStarts) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    std::string log;
    leaf->addEventListener("ev", &keyA, [&](Event&) {
        log += "leaf ";
        mid->removeChild(leaf.get());  // taken off the list inside its own dispatch
    });
    mid->addEventListener("ev", &keyA, [&](Event&) { log += "mid "; });
    root->addEventListener("ev", &keyA, [&](Event&) { log += "root "; });
    Event e("ev", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, "leaf mid root ");
    // The removal took effect at once, yet mid and root still heard the event, so the bubble path
    // was not read again from the parent links.
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(Broadcast, ReachesListenersOnAndOffTheDisplayList) {
    auto onList = std::make_shared<Sprite>();
    auto offList = std::make_shared<Sprite>();
    EventDispatcher plain;
    Runtime::instance().stage()->addChild(onList);
    std::string log;
    onList->addEventListener(Event::ENTER_FRAME, &keyA, [&](Event& e) {
        log += "on ";
        EXPECT_EQ(e.target(), onList.get());
    });
    offList->addEventListener(Event::ENTER_FRAME, &keyA, [&](Event&) { log += "off "; });
    plain.addEventListener(Event::ENTER_FRAME, &keyA, [&](Event&) { log += "plain "; });
    // The three are reached in the order in which they were given their listeners: a sprite on the
    // stage, a sprite without a parent, and a dispatcher that is no display object.
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(log, "on off plain ");
    log.clear();
    offList->removeEventListener(Event::ENTER_FRAME, &keyA);
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(log, "on plain ");
    // onList was added to the stage of the shared Runtime instance, so that instance is reset
    // before other tests use it.
    Runtime::instance().resetForTests();
}

TEST(Broadcast, NeverReachesADispatcherDestroyedDuringTheBroadcast) {
    auto first = std::make_shared<EventDispatcher>();
    auto second = std::make_shared<EventDispatcher>();
    int secondCalls = 0;
    // Destroys the dispatcher that the running broadcast would visit next.
    first->addEventListener(Event::ENTER_FRAME, &keyA, [&](Event&) { second.reset(); });
    second->addEventListener(Event::ENTER_FRAME, &keyA, [&](Event&) { ++secondCalls; });
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(secondCalls, 0);
    // A destroyed dispatcher left the registry: the next broadcast is safe too.
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(secondCalls, 0);
}

TEST(Broadcast, DispatcherStoppingItsListenerMidBroadcastIsSkipped) {
    auto a = std::make_shared<EventDispatcher>();
    auto b = std::make_shared<EventDispatcher>();
    int bCalls = 0;
    // Unlike in the test above, b stays alive and only loses its listener before its turn comes.
    a->addEventListener(Event::ACTIVATE, &keyA, [&](Event&) { b->removeEventListener(Event::ACTIVATE, &keyA); });
    b->addEventListener(Event::ACTIVATE, &keyA, [&](Event&) { ++bCalls; });
    EventDispatcher::broadcast(Event::ACTIVATE);
    EXPECT_EQ(bCalls, 0);
}
