/*
 * Builds and tears down the parts that menu-like screens share, and turns button and key events
 * into state changes. A derived screen calls the create helpers from its create(); they record the
 * target state and route the button's events to buttonBackCallback. A release there, or Esc while
 * the text button exists, asks the game loop for that state. Key listening is switched on at most
 * once, and destroy undoes only what was set up.
 */
#include "game/states/StateBaseGMUI.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "engine/utils/Zyfo_FontTools.h"
#include "game/resources/DataResources.h"
#include "game/resources/GetAssets.h"
#include "game/resources/ScreenParametersDevice.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundList.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/utils/Utils.h"
#include "platform/keys.h"

StateBaseGMUI::StateBaseGMUI(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

StateBaseGMUI::~StateBaseGMUI() = default;

void StateBaseGMUI::construct() {
    // The container must be on the layer before the base call, which runs create(); buttons added
    // to the layer there then lie above the background.
    Zyfo_Stage::addElement(_containerSource, Zyfo_StageLayerTypes::INTERFACE, true);
    Zyfo_AbstractState::construct();
}

void StateBaseGMUI::createTitle(const std::string& text, int y) {
    auto* assets = GetAssets::getInstance();
    auto clip = assets->getAssetTextFieldCenter();
    const int size = static_cast<int>(0.8 * DataResources::getInstance()->heightButton);
    _textTitle = Utils::addTextField(clip, _containerSource, text, size, assets->stageWidth() / 2, y);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
}

void StateBaseGMUI::createButton(const std::string& text, int y, const Zyfo_StateClass& targetState) {
    // Both button helpers write this one field and use the same id, so on a screen with both the
    // later call decides where either leads.
    _classNameBackButton = targetState;
    auto* assets = GetAssets::getInstance();
    _mcBackButton = assets->getMenuButtonPercStage(StatePrincipalMenu::PERC_STAGEX_BUTTON);
    _backButton = zyfo::make<Zyfo_GenericButtonWithBitmapText>(
        BUTTON_BACK, _mcBackButton, text, weakCallback(&StateBaseGMUI::buttonBackCallback),
        ScreenParametersDevice::BUTTONS_OFFSET_X, ScreenParametersDevice::BUTTONS_OFFSET_Y);
    Zyfo_Stage::addElement(_mcBackButton, Zyfo_StageLayerTypes::INTERFACE, true);
    _mcBackButton->setX(assets->stageWidth() / 2.0);
    _mcBackButton->setY(y);
    listenKeys();
}

void StateBaseGMUI::createButtonIcon(const std::shared_ptr<rt::MovieClip>& clip, int size,
                                     const Zyfo_StateClass& targetState, int y) {
    _classNameBackButton = targetState;
    _mcButtonBack = clip;
    Zyfo_Stage::addElement(_mcButtonBack, Zyfo_StageLayerTypes::INTERFACE, true);
    _buttonBack = zyfo::make<Zyfo_GenericButton>(BUTTON_BACK, _mcButtonBack,
                                                 weakCallback(&StateBaseGMUI::buttonBackCallback));
    // Width and height are set separately, so a clip that isn't square is stretched to size x
    // size.
    _mcButtonBack->setWidth(size);
    _mcButtonBack->setHeight(size);
    _mcButtonBack->setX(GetAssets::getInstance()->stageWidth() / 2.0);
    _mcButtonBack->setY(y);
}

void StateBaseGMUI::setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) {
        field->selectable = false;
        field->setMouseEnabled(false);
    }
    Zyfo_FontTools::setTextInTextField(field, text);
}

void StateBaseGMUI::hideTitle() {
    if (_textTitle) _textTitle->setVisible(false);
}

bool StateBaseGMUI::clickedOnRelease(const std::string& eventType) {
    // An event that is neither press nor release is silent and answers false.
    if (eventType == Zyfo_GenericButton::MOUSE_DOWN) SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK);
    return eventType == Zyfo_GenericButton::MOUSE_UP;
}

void StateBaseGMUI::buttonBackCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button) {
    // The event test runs first, so the click sounds on a press whatever the button's id; only the
    // base's own button changes the state.
    if (clickedOnRelease(eventType) && button && button->id() == BUTTON_BACK) goTo(_classNameBackButton);
}

void StateBaseGMUI::goTo(const Zyfo_StateClass& stateClass) {
    if (auto loop = gameLoop()) loop->changeState(stateClass);
}

void StateBaseGMUI::listenKeys() {
    // The flag keeps a screen that calls this directly and also through createButton from
    // subscribing twice.
    if (_listeningKeys) return;
    _listeningKeys = true;
    Zyfo_InputKeyboard::getInstance()->suscribe(sharedAs<IKeyPressed>());
}

void StateBaseGMUI::onKeyUp(int keyCode) {
    if (static_cast<uint32_t>(keyCode) == rt::key::ESCAPE) escapeReleased();
}

void StateBaseGMUI::escapeReleased() {
    // createButtonIcon neither subscribes to the keys nor sets this button, so a screen with only
    // the icon doesn't react to Esc unless it overrides this and calls listenKeys.
    if (_backButton) goTo(_classNameBackButton);
}

void StateBaseGMUI::destroy() {
    Zyfo_AbstractState::destroy();
    if (_listeningKeys) {
        // Clearing the flag, like the resets below, makes a second destroy skip the work already
        // done.
        _listeningKeys = false;
        Zyfo_InputKeyboard::getInstance()->unsuscribe(sharedAs<IKeyPressed>());
    }
    if (_buttonBack) {
        Zyfo_Stage::removeElement(_mcButtonBack, Zyfo_StageLayerTypes::INTERFACE);
        _buttonBack->destroy();
        _buttonBack.reset();
    }
    if (_backButton) {
        Zyfo_Stage::removeElement(_mcBackButton, Zyfo_StageLayerTypes::INTERFACE);
        _backButton->destroy();
        _backButton.reset();
    }
    // The container is taken off only while it still has a parent, so it isn't removed twice.
    if (_containerSource->parent()) Zyfo_Stage::removeElement(_containerSource, Zyfo_StageLayerTypes::INTERFACE);
}
