/*
 * Shows one mode's score table and lets two arrows change the mode. create lays out the panel,
 * title, Menu button and arrows, then calls refreshTextfieldsTable, which the arrows call again
 * after each step. The shared state is the static modeSelected: StateEnterScore sets it before
 * opening this screen, and it outlives the screen. The panel's own text fields, found by numbered
 * names, decide how many rows are shown.
 */
#include "game/states/StateHighScore.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "game/gamePlay/TypeGameModes.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/utils/Utils.h"
#include "platform/test_reset.h"

namespace {
// Class-wide values that tests put back between cases.
[[maybe_unused]] const bool keptForTests = (rt::keepForTests(StateHighScore::modeSelected), true);
}  // namespace


StateHighScore::StateHighScore(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : StateBaseGMUI(std::move(params)) {}

StateHighScore::~StateHighScore() = default;

void StateHighScore::create() {
    auto* assets = GetAssets::getInstance();
    auto* lang = Zyfo_Language::getInstance();
    const int w = assets->stageWidth();
    const int h = assets->stageHeight();
    Zyfo_Ganalytics::getInstance()->logScreenHighScores();
    _containerSource->addChild(assets->getMenuBackGround(0, false));
    _panel = assets->getHighScorePanel();
    _panel->setX(w / 2.0);
    _panel->setY(h / 2.0);
    _containerSource->addChild(_panel);
    // A quarter of the height the panel leaves free, which is the middle of the strip above or
    // below a centred panel. With a stage 800 high and a panel of 600 it is 50, so the title goes
    // to 50 and the buttons to 750.
    const double band = (h - _panel->height()) / 4;
    createTitle(lang->getTextByKey(LangKeys::GENERIC_LABEL_HIGHSCORES), static_cast<int>(band));
    const int yButton = static_cast<int>(h - band);
    createButton(lang->getTextByKey(LangKeys::GENERIC_BUTTON_MENU), yButton, stateClassOf<StatePrincipalMenu>());

    // The arrows are made to match the back button's height, so they come after createButton;
    // without a back button the height passed is 0.
    const int arrowHeight = _mcBackButton ? static_cast<int>(_mcBackButton->height()) : 0;
    // Both arrows share one callback, which tells them apart by id.
    auto callback = weakCallback(&StateHighScore::buttonrrowsCallback);
    _mcArrowLeft = assets->getButtonArrowLeftFixedHeight(arrowHeight);
    _arrowLeft = zyfo::make<Zyfo_GenericButton>(BUTTON_ARROW_LEFT, _mcArrowLeft, callback);
    _mcArrowLeft->setX(w / 4.0);
    _mcArrowLeft->setY(yButton);
    _containerSource->addChild(_mcArrowLeft);
    _mcArrowRight = assets->getButtonArrowRightFixedHeight(arrowHeight);
    _arrowRight = zyfo::make<Zyfo_GenericButton>(BUTTON_ARROW_RIGHT, _mcArrowRight, callback);
    // Three quarters of the width, mirroring the left arrow: with a width of 1000 they stand at
    // 250 and 750.
    _mcArrowRight->setX(w / 4.0 + 2 * (w / 4.0));
    _mcArrowRight->setY(yButton);
    _containerSource->addChild(_mcArrowRight);

    // Needs the panel and the title in place, as it fills the fields and replaces the plain title
    // with one that names the mode.
    refreshTextfieldsTable();
}

// fieldName(3) is "tf03" and fieldName(12) is "tf12".
std::string StateHighScore::fieldName(int k) { return TF_TEXT + (k < 10 ? "0" : "") + std::to_string(k); }

std::shared_ptr<rt::TextField> StateHighScore::panelField(const std::string& name) const {
    return _panel ? std::dynamic_pointer_cast<rt::TextField>(_panel->getChildByName(name)) : nullptr;
}

// Counts up from "tf00" and stops at the first missing name, so the numbering must have no gaps.
// Twenty fields give 10 places: row 3 has its name in "tf03" and its score in "tf13". Without a
// panel the result is 0.
int StateHighScore::panelPlaces() const {
    int fields = 0;
    while (panelField(fieldName(fields))) ++fields;
    return fields / 2;
}

// Works in one pass over the input, so the ampersands it adds are not escaped again. Bytes of
// multi-byte characters fall to the default case and stay as they are.
std::string StateHighScore::escapeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void StateHighScore::refreshTextfieldsTable() {
    // The table keeps the length it was stored with, which need not be the panel's: the
    // panel shows as many of its rows as it has places for and blanks the rest.
    const auto table = Zyfo_ManagerHighScores::getInstance()->getHighScoresTable(modeSelected);
    const int places = panelPlaces();
    for (int i = 0; i < places; ++i) {
        // Rows past the end of the table are written as empty text, which also wipes what the
        // previous mode left there.
        const bool filled = i < static_cast<int>(table.size());
        if (auto name = panelField(fieldName(i)))
            Utils::setTextInTextField(name, filled ? escapeName(table[i].name) : "");
        if (auto score = panelField(fieldName(i + places)))
            Utils::setTextInTextField(score, filled ? std::to_string(table[i].score) : "");
    }
    auto* lang = Zyfo_Language::getInstance();
    const auto& modes = LangKeys::LABEL_MODE;
    // A mode outside the label list gives an empty name instead of an index out of range.
    const std::string modeName =
        modeSelected >= 0 && modeSelected < static_cast<int>(modes.size()) ? lang->getTextByKey(modes[modeSelected]) : "";
    Utils::setTextInTextField(_textTitle, lang->getTextByKey(LangKeys::GENERIC_LABEL_HIGHSCORES) + " - " + modeName);
}

void StateHighScore::buttonrrowsCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (!clickedOnRelease(type) || !button) return;
    // With five modes this is 4. At mode 0 the left arrow, and at the last mode the right one,
    // matches neither branch and nothing is redrawn.
    constexpr int lastMode = static_cast<int>(TypeGameModes::MODES.size()) - 1;
    if (button->id() == BUTTON_ARROW_LEFT && modeSelected > 0) {
        --modeSelected;
        refreshTextfieldsTable();
    } else if (button->id() == BUTTON_ARROW_RIGHT && modeSelected < lastMode) {
        ++modeSelected;
        refreshTextfieldsTable();
    }
}

void StateHighScore::destroy() {
    StateBaseGMUI::destroy();
    // Loops over the addresses of the two members, so that reset clears the members themselves and
    // not copies.
    for (auto* arrow : {&_arrowLeft, &_arrowRight}) {
        if (*arrow) (*arrow)->destroy();
        arrow->reset();
    }
}
