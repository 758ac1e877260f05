/*
 * Checks that the application root prepares the engine's stage, its size, frame rate and keyboard
 * input only when it is added to the runtime's stage, and that adding it a second time logs
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractMain.h"
#include "engine/log_capture.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "platform/runtime.h"

TEST(AbstractMain, SetsUpTheStageOnceTheRootIsOnIt) {
    auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    auto root = zyfo::make<Zyfo_AbstractMain>(loop, 960, 640);
    EXPECT_EQ(Zyfo_Stage::stage(), nullptr) << "nothing before the root stands on the stage";

    auto& runtime = rt::Runtime::instance();
    runtime.stage()->addChild(root);
    EXPECT_EQ(Zyfo_Stage::stage(), root);
    EXPECT_EQ(Zyfo_Stage::stageWidth(), 960);
    EXPECT_EQ(Zyfo_Stage::stageHeight(), 640);
    // The rate is the 24 given to the loop, carried over to the runtime's stage by the root.
    EXPECT_EQ(runtime.stage()->frameRate(), 24);
    EXPECT_EQ(loop->parent(), nullptr) << "the loop is never on the display list";

    // The keyboard listens to the runtime's stage.
    runtime.stage()->injectKeyDown(65, 'a');
    // An injected key reaches the keyboard singleton only if the root has connected it to that
    // stage.
    EXPECT_TRUE(Zyfo_InputKeyboard::getInstance()->isKeyDown(65));

    // Taken off and put back, the root does not build the layers again.
    LogCapture log;
    runtime.stage()->removeChild(root.get());
    runtime.stage()->addChild(root);
    EXPECT_TRUE(log.messages().empty());
}
