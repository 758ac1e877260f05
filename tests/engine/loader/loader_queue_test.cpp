/*
 * Drives the shared loader with fake items whose loads finish when a test calls end(), so
 * queueing, slot hand-over and announcements can be checked one step at a time. Ids are
 * registration indexes from 0, so the tests count on an empty loader with a limit of five at their
 * start, and use a position in the fake list as the id. A call to loadResources() fills free slots
 * and queues the rest; a finish first passes its slot to a waiting item, then tells the listeners.
 * Listeners capture test locals by reference, so a test must remove those it adds before it
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loader/LoaderTestSupport.h"
#include "engine/loader/Zyfo_ItemLoaderLocal.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/loader/Zyfo_TextLoader.h"
#include "engine/log_capture.h"
#include "platform/runtime.h"
#include "platform/pump.h"

namespace {

using loadertest::addFake;
using loadertest::Announcements;
using loadertest::FakeItem;
// Announcements spell these as numbers: "0:2" is id 0 ending COMPLETE and "1:3" is id 1 ending
// ERROR.
constexpr int COMPLETE = Zyfo_ItemStatusTypes::COMPLETE;
constexpr int ERROR = Zyfo_ItemStatusTypes::ERROR;

Zyfo_Loader* loader() { return Zyfo_Loader::getInstance(); }

// Registers the fakes in order, so in an empty loader out[i] has id i. Calling this after another
// registration would shift the ids and break the tests that index by id.
std::vector<std::shared_ptr<FakeItem>> addFakes(int n) {
    std::vector<std::shared_ptr<FakeItem>> out;
    for (int i = 0; i < n; ++i) out.push_back(addFake("fake" + std::to_string(i)));
    return out;
}

// Gathers the start counts in list order, so one comparison shows which items have begun and which
// still wait.
std::vector<int> startsOf(const std::vector<std::shared_ptr<FakeItem>>& items) {
    std::vector<int> out;
    for (const auto& i : items) out.push_back(i->starts);
    return out;
}

TEST(LoaderRegistry, IdsAreRegistrationIndexes) {
    auto a = std::make_shared<FakeItem>();
    auto b = std::make_shared<FakeItem>();
    auto c = std::make_shared<FakeItem>();
    EXPECT_EQ(loader()->addItem(a), 0);
    EXPECT_EQ(loader()->addItem(b), 1);
    EXPECT_EQ(loader()->addItem(c), 2);
    EXPECT_EQ(c->getId(), 2);
    // A fake made without a path reports "fake", so this only shows that id 1 finds a registered
    // item.
    EXPECT_EQ(loader()->getPathById(1), "fake");
    EXPECT_EQ(a->starts + b->starts + c->starts, 0);  // registering loads nothing
    LogCapture log;
    // A null item is refused with -1 and uses up no id, so the count below stays at 3.
    EXPECT_EQ(loader()->addItem(nullptr), -1);
    EXPECT_EQ(loader()->itemCount(), 3);
}

// Seven loads meet five slots: items 0 to 4 start and items 5 and 6 wait. Later finishes drain the
// queue in the order in which the ids were given.
TEST(LoaderQueue, SevenIdsWithLimitFiveRunFiveAndQueueTwo) {
    auto items = addFakes(7);
    Announcements heard;
    std::vector<int> runningWhenHeard;
    // The address of the local vector serves as the listener's key. The running count is read
    // inside the announcement, because reading it after end() could not show whether the slot had
    // moved before or after the listeners were told.
    loader()->addItemCompleteListener(&runningWhenHeard, [&](Zyfo_ItemCompleteEvent&) {
        runningWhenHeard.push_back(loader()->runningCount());
    });
    loader()->loadResources({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(startsOf(items), (std::vector<int>{1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(loader()->runningCount(), 5);
    EXPECT_EQ(loader()->waitingCount(), 2);

    // The first finish hands its slot to item 5 before anyone hears of it.
    items[0]->end(COMPLETE);
    EXPECT_EQ(items[5]->starts, 1);
    // A failed load gives up its slot just as a completed one does, so item 6 can start.
    items[1]->end(ERROR);
    EXPECT_EQ(items[6]->starts, 1);
    EXPECT_EQ(loader()->waitingCount(), 0);
    for (int i : {2, 3, 4, 5, 6}) items[i]->end(COMPLETE);
    // The first two finishes pass their slots to items 5 and 6, so the listener still sees 5
    // running. With nothing left waiting, the other five finishes each free a slot: 4, 3, 2, 1, 0.
    EXPECT_EQ(runningWhenHeard, (std::vector<int>{5, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(heard.seen, (std::vector<std::string>{"0:2", "1:3", "2:2", "3:2", "4:2", "5:2", "6:2"}));
    loader()->removeItemCompleteListener(&runningWhenHeard);
}

TEST(LoaderQueue, FailureIsLoggedAnnouncedAndMovesTheQueueOn) {
    auto items = addFakes(6);
    Announcements heard;
    LogCapture log;
    loader()->loadResources({0, 1, 2, 3, 4, 5});
    // Item 3 fails while item 5 waits for a slot. The failure must not block the queue, and
    // listeners hear it as an ordinary end with status 3.
    items[3]->end(ERROR);
    EXPECT_EQ(items[5]->starts, 1);
    EXPECT_EQ(heard.seen, (std::vector<std::string>{"3:3"}));
    EXPECT_TRUE(log.logged("Zyfo_Loader::onItemLoaderFinish;Error loading item ID 3;Framework Error"));
    EXPECT_EQ(loader()->getStatusById(3), ERROR);
    EXPECT_FALSE(loader()->checkCompleteStateByVector({3}));
    // Loaded again, it can complete.
    loader()->setMaxSimultaneousLoaders(6);
    // Items 0, 1, 2, 4 and 5 are still running. With the limit raised to 6 the failed item gets
    // the free sixth slot at once; at five it would only be queued, and the end() below would not
    // belong to a new load.
    loader()->loadResources({3});
    items[3]->end(COMPLETE);
    EXPECT_TRUE(loader()->checkCompleteStateByVector({3}));
}

TEST(LoaderQueue, AFinishWithoutAnEndStatusChangesNothing) {
    auto items = addFakes(6);
    Announcements heard;
    loader()->loadResources({0, 1, 2, 3, 4, 5});
    // LOADING is not an end status, so the call neither frees the slot nor reaches the listeners,
    // and item 5 keeps waiting.
    items[0]->end(Zyfo_ItemStatusTypes::LOADING);
    EXPECT_EQ(items[5]->starts, 0);
    EXPECT_EQ(loader()->runningCount(), 5);
    EXPECT_TRUE(heard.seen.empty());
}

TEST(LoaderQueue, InvalidIdsAreLoggedAndSkipped) {
    auto items = addFakes(3);
    LogCapture log;
    // The invalid ids are skipped one by one, with a message for each in list order. They do not
    // cancel the call: item 2 still starts.
    loader()->loadResources({2, 99, -1});
    EXPECT_EQ(startsOf(items), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_Loader::loadResources;Item loader ID 99 is out of range;Framework Error",
                                  "Zyfo_Loader::loadResources;Item loader ID -1 is out of range;Framework Error"}));
    // An empty list is allowed and starts nothing; the one running load is still item 2.
    loader()->loadResources({});
    EXPECT_EQ(loader()->runningCount(), 1);
}

TEST(LoaderQueue, AnIdListedTwiceIsQueuedTwiceAndLoadedAgain) {
    auto items = addFakes(5);
    // The first five entries fill the slots, so the repeated 0 goes to the queue. A repeat that is
    // started while its item still loads behaves differently: it begins nothing and holds no slot.
    loader()->loadResources({0, 1, 2, 3, 4, 0});  // item 0 waits for a slot while it loads
    EXPECT_EQ(loader()->waitingCount(), 1);
    items[0]->end(COMPLETE);  // its own slot passes to its second start
    EXPECT_EQ(items[0]->starts, 2);
    // Items 1 to 4 and the second load of item 0 make five.
    EXPECT_EQ(loader()->runningCount(), 5);
}

TEST(LoaderLimit, RaisingStartsWaitingItemsAtOnce) {
    auto items = addFakes(8);
    loader()->loadResources({0, 1, 2, 3, 4, 5, 6, 7});
    // Raising the limit from 5 to 7 opens two slots, which go to items 5 and 6 inside this call,
    // without waiting for a finish. Item 7 stays queued.
    loader()->setMaxSimultaneousLoaders(7);
    EXPECT_EQ(startsOf(items), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(loader()->runningCount(), 7);
    EXPECT_EQ(loader()->getMaxSimultaneousLoaders(), 7u);
}

// With the limit cut from 5 to 2, the first three finishes bring the running count to 4, 3 and 2
// and start nothing. Only the fourth, which begins with two running, hands its slot to item 5, so
// the count stays at 2.
TEST(LoaderLimit, LoweringLetsFinishesGiveTheirSlotsUpFirst) {
    auto items = addFakes(7);
    loader()->loadResources({0, 1, 2, 3, 4, 5, 6});
    loader()->setMaxSimultaneousLoaders(2);
    EXPECT_EQ(loader()->runningCount(), 5);  // lowering stops nothing
    items[0]->end(COMPLETE);
    items[1]->end(COMPLETE);
    EXPECT_EQ(loader()->runningCount(), 3);
    EXPECT_EQ(items[5]->starts, 0);
    // Back at the limit: a finishing load hands its slot on again.
    items[2]->end(COMPLETE);
    EXPECT_EQ(loader()->runningCount(), 2);
    EXPECT_EQ(items[5]->starts, 0);
    items[3]->end(COMPLETE);
    EXPECT_EQ(items[5]->starts, 1);
    EXPECT_EQ(loader()->runningCount(), 2);
}

TEST(LoaderLimit, ZeroQueuesEverythingUntilRaised) {
    auto items = addFakes(4);
    // Zero is a valid limit that holds the queue without dropping ids. Raising it to 3 then starts
    // the first three in order.
    loader()->setMaxSimultaneousLoaders(0);
    loader()->loadResources({0, 1, 2, 3});
    EXPECT_EQ(startsOf(items), (std::vector<int>{0, 0, 0, 0}));
    loader()->setMaxSimultaneousLoaders(3);
    EXPECT_EQ(startsOf(items), (std::vector<int>{1, 1, 1, 0}));
}

// Each item counts equally, whatever its size: 50 of 200 bytes is 25 percent and 0 of 0 counts as
// 0, so their mean is 12.5. An item at 900 of 300 bytes gives 300 percent, and (25 + 300) / 2 is
// 162.5.
TEST(LoaderPercent, MeanOverValidItemsNotClamped) {
    auto items = addFakes(3);
    items[0]->setBytes(50, 200);
    items[1]->setBytes(0, 0);
    items[2]->setBytes(900, 300);  // expected total given too small
    EXPECT_DOUBLE_EQ(loader()->getPercentByVector({0, 1}), 12.5);
    EXPECT_DOUBLE_EQ(loader()->getPercentByVector({0, 2}), 162.5);
    EXPECT_DOUBLE_EQ(loader()->getPercentByVector({}), 0);
    LogCapture log;
    // With no valid id left there is nothing to average, and the answer is 0, as for the empty
    // list, instead of a division by zero.
    EXPECT_DOUBLE_EQ(loader()->getPercentByVector({7, 8}), 0);
    EXPECT_DOUBLE_EQ(loader()->getPercentByVector({0, 8}), 25);  // the invalid id is not counted
    EXPECT_TRUE(log.logged("Zyfo_Loader::getPercentByVector;Item loader ID 8 is out of range;Framework Error"));
}

TEST(LoaderComplete, EmptyListIsCompleteAndAnInvalidIdNeverIs) {
    auto items = addFakes(2);
    items[0]->setStatus(COMPLETE);
    items[1]->setStatus(COMPLETE);
    // No item in an empty list is unfinished, so it counts as complete. A caller that waits on an
    // empty list must not expect an announcement to wake it.
    EXPECT_TRUE(loader()->checkCompleteStateByVector({}));
    EXPECT_TRUE(loader()->checkCompleteStateByVector({0, 1}));
    LogCapture log;
    // The invalid id stands between two complete items, so neither a good start nor a good end of
    // the list can hide it. It is logged once.
    EXPECT_FALSE(loader()->checkCompleteStateByVector({0, 5, 1}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Zyfo_Loader::checkCompleteStateByVector;Item loader ID 5 is "
                                                        "out of range;Framework Error"}));
    // One unfinished item is enough to make the whole list incomplete.
    items[1]->setStatus(Zyfo_ItemStatusTypes::LOADING);
    EXPECT_FALSE(loader()->checkCompleteStateByVector({0, 1}));
}

// Nothing is registered here, so even id 0 is out of range. Numbers answer -1, pointers null and
// optional values empty.
TEST(LoaderGetters, InvalidIdsAnswerTheirNeutralValues) {
    LogCapture log;
    EXPECT_EQ(loader()->getStatusById(0), -1);
    EXPECT_EQ(loader()->getBytesTotalById(0), -1);
    EXPECT_EQ(loader()->getBytesLoadedById(0), -1);
    EXPECT_EQ(loader()->getPathById(0), std::nullopt);
    EXPECT_EQ(loader()->getTextById(0), std::nullopt);
    EXPECT_EQ(loader()->getBitmapById(0), nullptr);
    EXPECT_EQ(loader()->getLoaderContentById(0), nullptr);
    EXPECT_FALSE(loader()->getLoaderInfoById(0).has_value());
    EXPECT_FALSE(loader()->getBitmapVectorById(0, {"a"}).has_value());
    loader()->deleteItemContentByVector({0});
    // Each of the ten calls above logs its own message, including the delete, which returns
    // nothing to check.
    EXPECT_EQ(log.messages().size(), 10u);
    EXPECT_TRUE(log.logged("Zyfo_Loader::getTextById;Item loader ID 0 is out of range;Framework Error"));
}

// The picture gets id 0 and the text item id 1. The text item is never loaded, so its address is
// not contacted.
TEST(LoaderGetters, KindAndStatusChecks) {
    auto picture = addFake("picture.png");
    picture->setStatus(COMPLETE);
    auto text = std::make_shared<Zyfo_TextLoader>("http://127.0.0.1:1/list.xml");
    const int textId = loader()->addItem(text);
    LogCapture log;
    // The picture is COMPLETE, so only its kind can make this call fail. The next call has the
    // right kind and fails on the status instead.
    EXPECT_EQ(loader()->getTextById(0), std::nullopt);
    EXPECT_EQ(loader()->getTextById(textId), std::nullopt);  // NONE: not fully loaded
    EXPECT_EQ(loader()->getFontById(0), nullptr);
    EXPECT_EQ(loader()->getSoundById(0), nullptr);
    const auto messages = log.messages();
    // Four calls gave three messages: asking for a font by the picture's id answers null without
    // logging.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Zyfo_Loader::getTextById;Text ID 0 must be loaded with a Zyfo_TextLoader;Framework Error");
    EXPECT_EQ(messages[1], "Zyfo_Loader::getTextById;Item ID 1 is not fully loaded;Warning");
    // rfind with position 0 tests only whether the message starts with this text.
    EXPECT_EQ(messages[2].rfind("Zyfo_Loader::getSoundById;Sound ID 0", 0), 0u);
    // The vector getters check only the id; each single call warns for itself.
    const auto clips = loader()->getMovieClipVectorById(textId, {"a", "b"});
    // The id is valid, so the list itself exists, with one null for each name asked for. Those two
    // failures raise the message count from 3 to 5.
    ASSERT_TRUE(clips.has_value());
    EXPECT_EQ(*clips, (std::vector<std::shared_ptr<rt::MovieClip>>{nullptr, nullptr}));
    EXPECT_EQ(log.messages().size(), 5u);
    EXPECT_FALSE(loader()->getAssetVectorById(textId, {"a"}).has_value());
    EXPECT_EQ(loader()->getLoaderContentById(0), nullptr);  // no display loader, no status check
    EXPECT_EQ(log.messages().size(), 6u);
}

TEST(LoaderListeners, DispatchWalksTheListenersOfWhenItBegan) {
    auto items = addFakes(2);
    std::vector<std::string> calls;
    // Only the addresses of these variables matter: they are the keys under which listeners are
    // added and removed.
    int keyA = 0, keyB = 0, keyC = 0;
    loader()->addItemCompleteListener(&keyA, [&](Zyfo_ItemCompleteEvent& e) {
        calls.push_back("A" + std::to_string(e.id()));
        loader()->removeItemCompleteListener(&keyA);
        loader()->addItemCompleteListener(&keyC, [&](Zyfo_ItemCompleteEvent& e2) {
            calls.push_back("C" + std::to_string(e2.id()));
        });
    });
    loader()->addItemCompleteListener(&keyB, [&](Zyfo_ItemCompleteEvent& e) {
        calls.push_back("B" + std::to_string(e.id()));
    });
    // Adding again with the same key does nothing; removing an unknown key does nothing.
    loader()->addItemCompleteListener(&keyB, [&](Zyfo_ItemCompleteEvent&) { calls.push_back("B again"); });
    int unknown = 0;
    loader()->removeItemCompleteListener(&unknown);

    loader()->loadResources({0, 1});
    items[0]->end(COMPLETE);
    items[1]->end(COMPLETE);
    // When item 0 ends, A removes itself and adds C, but the running dispatch still calls B and
    // does not yet call C. Item 1 then reaches B and C. "B again" is missing because the first
    // listener under a key is kept.
    EXPECT_EQ(calls, (std::vector<std::string>{"A0", "B0", "B1", "C1"}));
    // A removed itself during the first dispatch, so only B and C are left to remove.
    loader()->removeItemCompleteListener(&keyB);
    loader()->removeItemCompleteListener(&keyC);
}

TEST(LoaderListeners, AListenerMayStartLoadsThatTakeASlotAtOnce) {
    auto items = addFakes(7);
    loader()->loadResources({0, 1, 2, 3, 4, 5});
    int key = 0;
    loader()->addItemCompleteListener(&key, [&](Zyfo_ItemCompleteEvent& e) {
        // This runs after item 0's slot has gone to item 5, so all five slots are taken and item 6
        // can only join the queue.
        if (e.id() == 0) loader()->loadResources({6});
    });
    items[0]->end(COMPLETE);  // item 5 took the slot; item 6 waits
    EXPECT_EQ(items[5]->starts, 1);
    EXPECT_EQ(items[6]->starts, 0);
    EXPECT_EQ(loader()->waitingCount(), 1);
    loader()->removeItemCompleteListener(&key);
}

// Starts that begin nothing must not hold a slot: five of them would stop every later
// load for the rest of the run.
TEST(LoaderSlots, InvalidPathsTakeNoSlot) {
    LogCapture log;
    std::vector<int> ids;
    // Five unusable paths, one for each slot of the default limit: if such starts kept their
    // slots, the item added after them could never begin.
    for (const char* path : {"", " ", "   ", "", " "}) ids.push_back(loader()->addItem(std::make_shared<Zyfo_ItemLoader>(path)));
    auto later = addFake();
    ids.push_back(later->getId());
    loader()->loadResources(ids);
    EXPECT_EQ(later->starts, 1);
    EXPECT_EQ(loader()->runningCount(), 1);
    EXPECT_TRUE(log.logged("Zyfo_ItemLoader::load;invalid getPath: ;Framework Error"));
}

TEST(LoaderSlots, SecondStartOfALoadingItemTakesNoSlot) {
    auto busy = addFake();
    auto later = addFake();
    // The first entry takes a slot. The other four are started while the item already loads, so
    // they begin nothing and must not be counted.
    loader()->loadResources({0, 0, 0, 0, 0});
    EXPECT_EQ(loader()->runningCount(), 1);
    loader()->loadResources({1});
    EXPECT_EQ(later->starts, 1);
    busy->end(COMPLETE);
    later->end(COMPLETE);
    // Each item gives back exactly one slot, so repeated starts leave no slot taken after both
    // loads end.
    EXPECT_EQ(loader()->runningCount(), 0);
}

TEST(LoaderSlots, WaitingItemThatBeginsNothingPassesTheSlotFurther) {
    auto items = addFakes(7);
    loader()->loadResources({0, 1, 2, 3, 4, 5, 6});
    // Must be set while item 5 still waits, because the finish on the next line is what starts it.
    // It then begins nothing, and the same slot goes on to item 6.
    items[5]->beginsLoad = false;
    items[0]->end(COMPLETE);
    EXPECT_EQ(items[6]->starts, 1);
    // Items 1, 2, 3, 4 and 6 are running.
    EXPECT_EQ(loader()->runningCount(), 5);
    items[6]->end(COMPLETE);  // nothing waits: the slot is freed
    EXPECT_EQ(loader()->runningCount(), 4);
}

// Uses an item that really reads its content, so the finish arrives through the message pump and
// not from a call to end().
TEST(LoaderSlots, LocalItemHoldingItsLoaderTakesNoSlot) {
    auto local = std::make_shared<Zyfo_ItemLoaderLocal>("art/engine_loader.xml");
    const int id = loader()->addItem(local);
    Announcements heard;
    loader()->loadResources({id});
    ASSERT_TRUE(testutil::pumpUntil([&] { return !heard.seen.empty(); }));
    EXPECT_EQ(loader()->getStatusById(id), COMPLETE);
    EXPECT_EQ(loader()->runningCount(), 0);
    // The item is COMPLETE and keeps its content, so all five starts begin nothing. Were each to
    // hold a slot, the fake added next would have to wait.
    loader()->loadResources({id, id, id, id, id});
    EXPECT_EQ(loader()->runningCount(), 0);
    auto later = addFake();
    loader()->loadResources({later->getId()});
    EXPECT_EQ(later->starts, 1);
    // After its content is deleted it reads again.
    loader()->deleteItemContentByVector({id});
    EXPECT_EQ(loader()->getStatusById(id), Zyfo_ItemStatusTypes::NONE);
    loader()->loadResources({id});
    // The fake is still loading and the local item reads anew, which makes two.
    EXPECT_EQ(loader()->runningCount(), 2);
    // The two announcements are the first read and this one; the five starts in between announced
    // nothing.
    ASSERT_TRUE(testutil::pumpUntil([&] { return heard.seen.size() == 2; }));
    EXPECT_EQ(loader()->getStatusById(id), COMPLETE);
}

}  // namespace
