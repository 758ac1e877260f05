// A headless game for the play benchmarks and the long soak: the 960x640 stage with the
// engine's layers, the frame loop, stores in a temporary directory, silent sounds, the
// ball animations and text table registered once, and the play geometry computed as at
// start-up.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractMain.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateInitApplication.h"
#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/store.h"

// Sets up the process-wide parts a game needs in its constructor and takes them down in its
// destructor, so a benchmark only has to hold one and step or click its backend. The store
// directory, sound backend and cell size reader are global, and the directory name is the same for
// the whole process, so two of these must not be alive together.
struct BenchGame {
    std::string dir;
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::shared_ptr<Zyfo_AbstractGameLoop> loop;
    std::shared_ptr<Zyfo_AbstractMain> root;

    BenchGame() {
        // The process id keeps runs side by side apart: process 4242 gets glim-bench-play-4242.
        dir = (std::filesystem::temp_directory_path() / ("glim-bench-play-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        rt::SharedObject::setDirectory(dir);
        rt::setSoundBackend(std::make_shared<rt::RecordingSoundBackend>());
        backend = std::make_unique<rt::HeadlessBackend>(960, 640);
        Zyfo_Console::getInstance()->setDebugEnabled(false);
        // The static's initialiser runs for the first game only; the destructor leaves what it
        // registers in place for later games.
        static bool once = [] {
            rt::registerFonts(rt::assetsDir() + "/fonts");
            StateInitApplication::createAnimations();
            StateInitApplication::createLanguajes();
            Zyfo_Messenger::getInstance()->registerKey(Zyfo_MatchGamesMainManager::PAUSE_APP_MESSAGE, false);
            Zyfo_Messenger::getInstance()->registerKey("activate", false);
            return true;
        }();
        (void)once;
        loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
        root = zyfo::make<Zyfo_AbstractMain>(loop, 960, 640);
        rt::Runtime::instance().stage()->addChild(root);
        // The reader asks for the grid size at each call, so it can be installed before the layout
        // below.
        AbstractLevel::setCellSizeReader([] { return DataResourcesPlaying::getInstance()->sizeGrid(); });
        GetAssets::getInstance()->proccessPlayingAssets();
    }
    ~BenchGame() {
        loop->destroy();
        if (root->parent()) root->parent()->removeChild(root.get());
        AbstractLevel::setCellSizeReader(nullptr);
        backend.reset();
        rt::setSoundBackend(nullptr);
        rt::SharedObject::setDirectory("");
        std::error_code ignored;
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the program.
        std::filesystem::remove_all(dir, ignored);
    }
};
