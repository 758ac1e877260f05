// A player for the whole game on the headless backend: taps aimed at the live bounds of
// the controls of whatever screen is current. Used by the flow tests, the whole-game runs
// and the soaks.
#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/display/ui/Zyfo_GenericWindow.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StateEnterScore.h"
#include "game/states/StateFinishLevel.h"
#include "game/states/StateGameOver.h"
#include "game/states/StatePlayingGame.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowInterstitial.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace flowtest {

class Player {
public:
    Player(std::function<std::shared_ptr<Zyfo_AbstractGameLoop>()> loop, rt::HeadlessBackend* backend)
        : _loop(std::move(loop)), _backend(backend) {}

    template <class S>
    std::shared_ptr<S> current() const {
        auto loop = _loop();
        return loop ? std::dynamic_pointer_cast<S>(loop->currentStateObject()) : nullptr;
    }
    std::shared_ptr<AbstractMainManager> level() const {
        auto host = current<StatePlayingGame>();
        return host ? host->playingMode() : nullptr;
    }

    void tap(double x, double y) { _backend->click(x, y); }
    // A tap at the centre of a control's drawing on the screen.
    bool tapOn(const std::shared_ptr<rt::DisplayObject>& clip) {
        if (!clip || !clip->stage()) return false;
        const rt::Rectangle b = clip->getBounds(rt::Runtime::instance().stage().get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
        return true;
    }
    bool tapButton(const std::shared_ptr<Zyfo_GenericButton>& button) { return button && tapOn(button->source()); }
    // The window's button of index i, while the window stands fully shown.
    bool tapWindow(const std::shared_ptr<Zyfo_GenericWindow>& window, size_t i = 0) {
        if (!window || !window->isVisible() || window->alpha() < 1 || window->buttons().size() <= i) return false;
        return tapButton(window->buttons()[i]);
    }

    // One tap for the level: a standing objective's Start or help's Ok, else the middle
    // of the board, which drops the pair.
    void tapBoard() {
        auto m = level();
        if (!m) return;
        if (tapWindow(m->windowObjectives()) || tapWindow(m->windowHelp())) return;
        auto* geometry = DataResourcesPlaying::getInstance();
        const auto& a = geometry->gizmoGrillaLeftUp();
        const auto& b = geometry->gizmoGrillaRightDown();
        if (a && b) tap(a->x + (b->x - a->x) / 2, a->y + (b->y - a->y) / 2);
    }

    bool lost() const { return current<StateGameOver>() || current<StateEnterScore>(); }
    // Plays on from the current screen for one frame: a drop every other frame, a won
    // level's Next and the gate's play icon.
    void playFrame() {
        if (auto done = current<StateFinishLevel>()) {
            tapWindow(done->window());
        } else if (auto gate = current<StateShowInterstitial>()) {
            if (gate->iconButton() && gate->iconButton()->visible()) tapButton(gate->iconButton());
        } else if (level() && (_frame % 2 == 0)) {
            tapBoard();
        }
        ++_frame;
        _backend->step();
    }
    // Plays until a level is lost; answers whether the game-over or name-entry screen
    // came within maxFrames.
    bool playUntilLost(int maxFrames) {
        for (int f = 0; f < maxFrames && !lost(); ++f) playFrame();
        return lost();
    }
    // A tap on one of the current screen's own controls, picked at random (menu-like
    // screens and the game-over window); false when the screen has none.
    bool tapAControl(std::mt19937& gen) {
        std::vector<std::shared_ptr<Zyfo_GenericButton>> controls;
        if (auto menu = current<StatePrincipalMenu>()) {
            for (const auto* id : {&StatePrincipalMenu::BUTTON_PLAY, &StatePrincipalMenu::BUTTON_HIGH_SCORES,
                                   &StatePrincipalMenu::BUTTON_INSTRUCTIONS, &StatePrincipalMenu::BUTTON_ABOUT})
                controls.push_back(menu->button(*id));
        } else if (auto modes = current<StateChooseGameMode>()) {
            controls.assign(modes->modeButtons().begin(), modes->modeButtons().end());
            controls.push_back(modes->backIcon());
        } else if (auto levels = current<StateChooseLevel>()) {
            controls.assign(levels->levelButtons().begin(), levels->levelButtons().end());
        } else if (auto over = current<StateGameOver>(); over && over->window()) {
            controls = over->window()->buttons();
        } else if (auto screen = current<StateBaseGMUI>()) {
            controls.push_back(screen->iconButton());
            controls.push_back(screen->backButton());
        }
        std::erase(controls, nullptr);
        if (controls.empty()) return false;
        return tapButton(controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(gen)]);
    }
    // Steps until done() or maxFrames; answers done().
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int f = 0; f < maxFrames && !done(); ++f) _backend->step();
        return done();
    }

private:
    std::function<std::shared_ptr<Zyfo_AbstractGameLoop>()> _loop;
    rt::HeadlessBackend* _backend;
    int _frame = 0;
};

}  // namespace flowtest
