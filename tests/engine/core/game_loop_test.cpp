/*
 * Pins down the order in which the game loop changes states, updates its subscribers and reacts to
 * pausing. Recording states, elements and a recording loop append their calls to one shared event
 * list, and the tests compare that list with the expected sequence. A state request is only
 * stored; the next logic step destroys the old state, builds the new one and updates it in the
 * same step. Hooks kept per state name let a test make further requests from inside create or
 * destroy, so they must be cleared between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractState.h"
#include "engine/core/Zyfo_DefaultState.h"
#include "engine/log_capture.h"
#include "platform/runtime.h"

namespace {

// What the states and elements of a test did, in order.
std::vector<std::string> g_events;
// Per state name: what its create and destroy do besides recording.
std::map<std::string, std::function<void(Zyfo_AbstractGameLoop&)>> g_onCreate, g_onDestroy;

// The letter is a template argument, so each one yields a separate class with its own identity,
// which is what the loop's requests compare and build. The same letter starts every event the
// state records.
template <char Name>
class RecState : public Zyfo_AbstractState {
public:
    using Zyfo_AbstractState::Zyfo_AbstractState;
    static std::string name() { return std::string(1, Name); }

    void update() override { g_events.push_back(name() + ".update"); }
    void updateProgress() override { g_events.push_back(name() + ".progress"); }
    // The event is recorded before the hook runs, so whatever the hook causes comes after it in
    // the list. The base destroy is called last, so the hook still runs on a state that has its
    // loop.
    void destroy() override {
        g_events.push_back(name() + ".destroy");
        // Looking up a name without a hook adds an empty function to the map, and the test of f
        // then skips it. A state built without a loop skips its hook too.
        if (auto f = g_onDestroy[name()]; f && gameLoop()) f(*gameLoop());
        Zyfo_AbstractState::destroy();
    }
    bool hasLoop() const { return gameLoop() != nullptr; }

protected:
    // Runs while the state is being built; a request made by the hook here falls inside the very
    // step that creates the state.
    void create() override {
        g_events.push_back(name() + ".create");
        if (auto f = g_onCreate[name()]; f && gameLoop()) f(*gameLoop());
    }
};
using S0 = RecState<'S'>;
using A = RecState<'A'>;
using B = RecState<'B'>;
using C = RecState<'C'>;

// Records the loop's own update, so that its place after the state and the elements can be
// checked.
class RecLoop : public Zyfo_AbstractGameLoop {
public:
    using Zyfo_AbstractGameLoop::Zyfo_AbstractGameLoop;
    void update() override { g_events.push_back("loop.update"); }
};

// An element of the loop's lists.
class Element : public rt::Object, public ICommonBehaviour, public IPause {
public:
    explicit Element(std::string name) : name_(std::move(name)) {}
    // Makes the moment of release visible: the event appears when the last reference goes, which
    // shows how long the loop held on to the element.
    ~Element() override { g_events.push_back(name_ + ".freed"); }
    void update() override {
        g_events.push_back(name_ + ".update");
        // Recorded first, then the hook, so changes a test makes to the lists take place in the
        // middle of a running pass.
        if (onUpdate) onUpdate();
    }
    void destroy() override {}
    void pause() override { g_events.push_back(name_ + ".pause"); }
    void unpause() override { g_events.push_back(name_ + ".unpause"); }
    std::function<void()> onUpdate;

private:
    std::string name_;
};

class GameLoopTest : public ::testing::Test {
protected:
    // Also called by hand between table cases. The hooks are emptied before the new loop is built,
    // so none of them can fire for it.
    void SetUp() override {
        g_events.clear();
        g_onCreate.clear();
        g_onDestroy.clear();
        loop = zyfo::make<RecLoop>(24);
    }
    std::vector<std::string> only(const std::string& prefixes) const {
        // The events whose name starts with one of the letters in prefixes.
        std::vector<std::string> out;
        // Only the first character decides: "SABC" keeps state events and the A-marker lines but
        // drops loop.update, which starts with a small l.
        for (const auto& e : g_events)
            if (prefixes.find(e[0]) != std::string::npos) out.push_back(e);
        return out;
    }
    std::shared_ptr<RecLoop> loop;
};

}  // namespace

TEST_F(GameLoopTest, StateChangesHappenAtTheNextStepAndTheLastRequestWins) {
    // One scenario, starting with S as the current state: act makes the requests, then the frame
    // handler runs the given number of times.
    struct Case {
        const char* name;
        std::function<void(RecLoop&)> act;  // with S current, before the frames
        int frames;                         // per-frame handler calls after act
        std::vector<std::string> events;    // create/update/destroy of S, A, B, C
    };
    // Returns its argument unchanged; it only turns the braced names in the table into a vector.
    const auto stateEvents = [](std::vector<std::string> names) { return names; };
    const std::vector<Case> cases = {
        {"two requests in one step",
         [](RecLoop& l) {
             l.changeState(stateClassOf<A>());
             // Replaces the stored request for A before any step has run, so A is never built.
             l.changeState(stateClassOf<B>());
         },
         1, stateEvents({"S.destroy", "B.create", "B.update"})},
        {"C requested in C's own create",
         [](RecLoop& l) {
             // A state asking for its own class while it is being created must not be built again:
             // the two frames give one create and two updates.
             g_onCreate["C"] = [](Zyfo_AbstractGameLoop& gl) { gl.changeState(stateClassOf<C>()); };
             l.changeState(stateClassOf<C>());
         },
         2, stateEvents({"S.destroy", "C.create", "C.update", "C.update"})},
        {"B requested in A's create",
         [](RecLoop& l) {
             // The request made during A's create waits for the following step, so A still gets
             // its update in the first frame and is replaced in the second.
             g_onCreate["A"] = [](Zyfo_AbstractGameLoop& gl) { gl.changeState(stateClassOf<B>()); };
             l.changeState(stateClassOf<A>());
         },
         3, stateEvents({"S.destroy", "A.create", "A.update", "A.destroy", "B.create", "B.update", "B.update"})},
        {"B requested in the old state's destroy",
         [](RecLoop& l) {
             // S is destroyed to make room for A, but its hook asks for B before A is built. The
             // later request wins, and A leaves no events at all.
             g_onDestroy["S"] = [](Zyfo_AbstractGameLoop& gl) { gl.changeState(stateClassOf<B>()); };
             l.changeState(stateClassOf<A>());
         },
         2, stateEvents({"S.destroy", "B.create", "B.update", "B.update"})},
        {"the current state's own class",
         [](RecLoop& l) { l.changeState(stateClassOf<S0>()); },
         1, stateEvents({"S.destroy", "S.create", "S.update"})},
        {"a request while paused waits for play",
         [](RecLoop& l) {
             l.pause();
             l.changeState(stateClassOf<A>());
             // Two frames pass while paused. The marker after them would follow the state events
             // if the request had been carried out too early.
             l.internalUpdate();
             l.internalUpdate();
             g_events.push_back("A-marker: nothing before play");
             l.play();
         },
         1, stateEvents({"A-marker: nothing before play", "S.destroy", "A.create", "A.update"})},
        {"the console's single step while paused",
         [](RecLoop& l) {
             l.pause();
             l.changeState(stateClassOf<A>());
             // Runs one full logic step in spite of the pause. The two frames that follow add
             // nothing, because the loop is still paused afterwards.
             Zyfo_Console::getInstance()->nextStepGameloop();
             g_events.push_back("A-marker: after the step");
         },
         2, stateEvents({"S.destroy", "A.create", "A.update", "A-marker: after the step"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new loop and empty hooks; a hook left from an earlier case would
        // otherwise change the result.
        SetUp();
        loop->changeState(stateClassOf<S0>());
        loop->internalUpdate();
        // Drops the events of building S, so each expected list starts with what act caused.
        g_events.clear();
        c.act(*loop);
        for (int i = 0; i < c.frames; ++i) loop->internalUpdate();
        std::vector<std::string> lifecycle;
        // Progress events are left out here, since the table is about create, update and destroy
        // only; their place is checked in the step order test.
        for (const auto& e : only("SABC"))
            if (e.find(".progress") == std::string::npos) lifecycle.push_back(e);
        EXPECT_EQ(lifecycle, c.events);
    }
}

TEST_F(GameLoopTest, ARequestCarriesItsOwnParametersOrTheLoopsDefault) {
    auto params = std::make_shared<Zyfo_AbstractStateParameters>(loop);
    loop->changeState(stateClassOf<A>(), params);
    // Replaces the request for A, so the parameters seen afterwards are those that came with the
    // request for B.
    loop->changeState(stateClassOf<B>(), params);
    loop->internalUpdate();
    EXPECT_EQ(loop->currentState(), stateClassOf<B>());
    EXPECT_EQ(loop->currentStateObject()->params(), params);

    // Without parameters in the call, the state must get the loop's default ones and not those
    // left from the previous request.
    loop->changeState(stateClassOf<A>());
    loop->internalUpdate();
    auto state = loop->currentStateObject();
    ASSERT_NE(state->params(), nullptr);
    EXPECT_NE(state->params(), params);
    EXPECT_EQ(state->params()->gameLoop(), loop);
    EXPECT_EQ(state->params(), loop->currentStateObject()->params()) << "the default parameters are shared";
}

TEST_F(GameLoopTest, StartsOnTheDefaultStateAndTheFirstRuntimeFrameBuildsTheFirstState) {
    EXPECT_EQ(loop->currentState(), stateClassOf<Zyfo_DefaultState>());
    EXPECT_EQ(loop->getStateClassReference(), loop->currentState());
    EXPECT_NE(loop->currentState(), stateClassOf<A>());
    EXPECT_TRUE(Zyfo_Console::getInstance()->hasGameloopControl());
    loop->changeState(stateClassOf<A>());
    EXPECT_EQ(loop->currentState(), stateClassOf<Zyfo_DefaultState>()) << "a request waits for the next step";
    // Runs a whole runtime frame and does not call the loop's handler, which shows that the loop
    // is connected to the runtime's frames.
    rt::Runtime::instance().runFrame();
    EXPECT_EQ(loop->currentState(), stateClassOf<A>());
    EXPECT_EQ(only("A"), (std::vector<std::string>{"A.create", "A.update", "A.progress"}));
}

TEST_F(GameLoopTest, OneStepRunsChangeStateElementsAndLoopInOrder) {
    auto e1 = rt::make<Element>("e1");
    Zyfo_AbstractGameLoop::suscribeElement(e1);
    loop->changeState(stateClassOf<A>());
    // Runs one logic step directly. A request is carried out first, so the new state is updated
    // before the elements, and the loop's own update comes last.
    loop->nextFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.create", "A.update", "A.progress", "e1.update", "loop.update"}));
}

TEST_F(GameLoopTest, APassWalksTheListAsItWasWhenThePassStarted) {
    auto e1 = rt::make<Element>("e1");
    auto e3 = rt::make<Element>("e3");
    // A weak reference lets the test see when e2 is freed without keeping it alive itself.
    std::weak_ptr<Element> e2;
    {
        auto owned = rt::make<Element>("e2");
        e2 = owned;
        Zyfo_AbstractGameLoop::suscribeElement(e1);
        Zyfo_AbstractGameLoop::suscribeElement(owned);  // the list holds the only reference
    }
    // Limits the list changes to the first pass; e1 is updated again in the second one, where e2
    // no longer exists.
    bool once = true;
    e1->onUpdate = [&] {
        if (!once) return;
        once = false;
        // Takes e2 out while the pass is still at e1. The locked pointer lasts only for this
        // statement, so after it only the running pass can keep e2 alive for its update. e3, added
        // on the next line, has to wait for the second pass.
        Zyfo_AbstractGameLoop::unsuscribeElement(e2.lock());
        Zyfo_AbstractGameLoop::suscribeElement(e3);
    };
    loop->nextFrame();
    // e2 was taken off before its turn: still updated in this pass, freed when it ends.
    EXPECT_EQ(only("e"), (std::vector<std::string>{"e1.update", "e2.update", "e2.freed"}));
    EXPECT_TRUE(e2.expired());
    g_events.clear();
    loop->nextFrame();
    EXPECT_EQ(only("e"), (std::vector<std::string>{"e1.update", "e3.update"}));
    // Two elements are left, e1 and e3.
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), 2);
}

TEST_F(GameLoopTest, WhilePausedOnlyTheFixedUpdateListRuns) {
    auto stepped = rt::make<Element>("e1");
    auto fixed = rt::make<Element>("f1");
    auto clip = rt::make<Element>("p1");
    Zyfo_AbstractGameLoop::suscribeElement(stepped);
    Zyfo_AbstractGameLoop::suscribeElementFixedUpdate(fixed);
    Zyfo_AbstractGameLoop::suscribeClipToPause(clip);
    // Requested before the pause but not yet carried out, so the request has to survive the paused
    // frames and take effect after play.
    loop->changeState(stateClassOf<A>());

    loop->pause();
    EXPECT_TRUE(loop->isPaused());
    // In these two frames only the fixed list may run, once per frame. The pause event comes from
    // the pause call itself, before either of them.
    loop->internalUpdate();
    loop->internalUpdate();
    EXPECT_EQ(g_events, (std::vector<std::string>{"p1.pause", "f1.update", "f1.update"}));

    g_events.clear();
    loop->play();
    // A normal frame: the whole logic step comes first and the fixed list runs after it.
    loop->internalUpdate();
    EXPECT_EQ(g_events, (std::vector<std::string>{"p1.unpause", "A.create", "A.update", "A.progress", "e1.update",
                                                  "loop.update", "f1.update"}));

    // Empties the per-step and fixed lists but not the pause list; the successful removal below
    // proves that the clip was still in it.
    loop->destroy();
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), 0);
    EXPECT_EQ(Zyfo_AbstractGameLoop::fixedUpdateCount(), 0);
    EXPECT_TRUE(Zyfo_AbstractGameLoop::unsuscribeClipToPause(clip)) << "destroy leaves the pause list";
}

TEST_F(GameLoopTest, SubscriptionsRefuseNullAndDuplicatesAndUnsubscribeSilentlyWhenAbsent) {
    using Sub = bool (*)(std::shared_ptr<ICommonBehaviour>);
    // The two lists share one signature and the same rules, so a table of function pointers runs
    // the same checks on both; only the origin named in the messages differs.
    struct Case {
        const char* list;
        Sub sub, unsub;
        const char* subOrigin;
        const char* unsubOrigin;
    };
    const Case cases[] = {
        {"per-step", &Zyfo_AbstractGameLoop::suscribeElement, &Zyfo_AbstractGameLoop::unsuscribeElement,
         "Zyfo_AbstractGameLoop::suscribeElement", "Zyfo_AbstractGameLoop::unsuscribeElement"},
        {"fixed", &Zyfo_AbstractGameLoop::suscribeElementFixedUpdate,
         &Zyfo_AbstractGameLoop::unsuscribeElementFixedUpdate, "Zyfo_AbstractGameLoop::suscribeElementFixedUpdate",
         "Zyfo_AbstractGameLoop::unsuscribeElementFixedUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        LogCapture log;
        auto e = rt::make<Element>("e");
        // Removing something absent returns false without a message, while a null argument returns
        // false and is logged. The log therefore has three entries: the null add, the second add
        // of e and the null removal.
        EXPECT_FALSE(c.unsub(e)) << "never listed";
        EXPECT_TRUE(log.messages().empty());
        EXPECT_FALSE(c.sub(nullptr));
        EXPECT_TRUE(c.sub(e));
        EXPECT_FALSE(c.sub(e));
        EXPECT_FALSE(c.unsub(nullptr));
        EXPECT_TRUE(c.unsub(e));
        EXPECT_FALSE(c.unsub(e));
        const std::string fe = ";Framework Error";
        EXPECT_EQ(log.messages(), (std::vector<std::string>{std::string(c.subOrigin) + ";Null Element" + fe,
                                                            std::string(c.subOrigin) + ";The Element already exists" + fe,
                                                            std::string(c.unsubOrigin) + ";Null Element" + fe}));
    }
    // The pause list follows the same rules but is checked outside the table. Its messages name
    // suscribeClip and unsuscribeClip as their origin, which are shorter than the names of the
    // methods called.
    LogCapture log;
    auto clip = rt::make<Element>("p");
    EXPECT_FALSE(Zyfo_AbstractGameLoop::unsuscribeClipToPause(clip));
    EXPECT_FALSE(Zyfo_AbstractGameLoop::suscribeClipToPause(nullptr));
    EXPECT_TRUE(Zyfo_AbstractGameLoop::suscribeClipToPause(clip));
    EXPECT_FALSE(Zyfo_AbstractGameLoop::suscribeClipToPause(clip));
    EXPECT_FALSE(Zyfo_AbstractGameLoop::unsuscribeClipToPause(nullptr));
    EXPECT_TRUE(Zyfo_AbstractGameLoop::unsuscribeClipToPause(clip));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_AbstractGameLoop::suscribeClip;Null Element;Framework Error",
                                  "Zyfo_AbstractGameLoop::suscribeClip;The Element already exists;Framework Error",
                                  "Zyfo_AbstractGameLoop::unsuscribeClip;Null Element;Framework Error"}));
}

TEST_F(GameLoopTest, AStateWithoutALoopIsStillBuiltAndLogs) {
    LogCapture log;
    // The parameters exist but carry a null loop, which is different from giving none: the default
    // ones are not used in their place.
    loop->changeState(stateClassOf<A>(), std::make_shared<Zyfo_AbstractStateParameters>(nullptr));
    loop->internalUpdate();
    EXPECT_EQ(loop->currentState(), stateClassOf<A>());
    // The cast reaches the helper of the test state, as the question whether it has a loop is
    // answered through the state itself.
    EXPECT_FALSE(std::dynamic_pointer_cast<A>(loop->currentStateObject())->hasLoop());
    EXPECT_TRUE(log.logged("Zyfo_AbstractState::Constructor;gameloop parameter is null;Framework Error"));
}

TEST_F(GameLoopTest, AClasslessRequestMadeInDestroyIsLoggedOnceAndNotRetried) {
    loop->changeState(stateClassOf<S0>());
    loop->internalUpdate();
    // The null request is made while S is being destroyed for A, so it takes A's place and leaves
    // the step with no class to build.
    g_onDestroy["S"] = [](Zyfo_AbstractGameLoop& gl) { gl.changeState(nullptr); };
    LogCapture log;
    g_events.clear();
    loop->changeState(stateClassOf<A>());
    loop->internalUpdate();
    // The second frame shows that the faulty request is not kept: a retry would log the message
    // again.
    loop->internalUpdate();
    // S is destroyed once and A never appears, which is why the loop ends on its default state.
    EXPECT_EQ(only("SA"), (std::vector<std::string>{"S.destroy"}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_AbstractGameLoop::ChangeState;The className is not Zyfo_AbstractState;Framework Error"}));
    EXPECT_EQ(loop->currentState(), stateClassOf<Zyfo_DefaultState>());
}

TEST(StateClass, NamesItsClassAndComparesByIdentity) {
    EXPECT_EQ(stateClassOf<A>(), stateClassOf<A>());
    EXPECT_NE(stateClassOf<A>(), stateClassOf<B>());
    // A default-built value stands for no class. It equals one made from nullptr, tests as false,
    // builds nothing and names itself "null".
    EXPECT_NE(stateClassOf<A>(), Zyfo_StateClass());
    EXPECT_EQ(Zyfo_StateClass(), Zyfo_StateClass(nullptr));
    EXPECT_FALSE(Zyfo_StateClass());
    EXPECT_EQ(Zyfo_StateClass().instantiate(nullptr), nullptr);
    EXPECT_EQ(Zyfo_StateClass().name(), "null");
    // Asks only that the text contains the class name, so anything else around it does not matter.
    EXPECT_NE(stateClassOf<Zyfo_DefaultState>().name().find("Zyfo_DefaultState"), std::string::npos);
}
