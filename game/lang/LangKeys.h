// The keys of every text the game shows, read from the engine's language store.
#pragma once
#include <string>
#include <vector>

// Each constant holds a lookup key, not the text itself: GetAssets, for one, passes a key to
// Zyfo_Language::getTextByKey to get the words to show. The key strings must match the language
// store's entries exactly, so a constant can be renamed freely in code, but a changed string needs
// the same change in the store.
class LangKeys {
public:
    // The class is just a named scope for static members, so no object of it can be made.
    LangKeys() = delete;

    // Being inline, these members are defined here in the header, and the files that include it
    // share one copy of each string.
    static inline const std::string GENERIC_BUTTON_PLAY = "generic.button.play";
    static inline const std::string GENERIC_BUTTON_INSTRUCTIONS = "generic.button.instructions";
    static inline const std::string GENERIC_BUTTON_EXIT = "generic.button.exit";
    static inline const std::string GENERIC_BUTTON_NEXT = "generic.button.next";
    static inline const std::string GENERIC_BUTTON_MENU = "generic.button.menu";
    static inline const std::string GENERIC_BUTTON_RETRY = "generic.button.retry";
    static inline const std::string GENERIC_BUTTON_ABOUT = "generic.button.about";
    // This key ends in the singular "highscore", while the label key further down ends in
    // "highscores"; they are two separate entries.
    static inline const std::string GENERIC_BUTTON_HIGHSCORES = "generic.button.highscore";
    static inline const std::string GENERIC_BUTTON_MOREGAMES = "generic.button.moreGames";
    static inline const std::string GENERIC_BUTTON_RESUME = "generic.button.resume";
    static inline const std::string GENERIC_BUTTON_OK = "generic.button.ok";
    static inline const std::string GENERIC_BUTTON_RATE_GAME = "generic.button.rateGame";
    static inline const std::string GENERIC_BUTTON_START = "generic.button.start";
    static inline const std::string GENERIC_LABEL_LEVEL_COMPLETE = "generic.label.levelComplete";
    static inline const std::string GENERIC_LABEL_GAME_OVER = "generic.label.gameOver";
    static inline const std::string GENERIC_LABEL_PAUSE = "generic.label.pause";
    // The about texts use three separate keys: a button, this label and a description under
    // "generic.desc".
    static inline const std::string GENERIC_LABEL_ABOUT = "generic.label.about";
    static inline const std::string GENERIC_DESC_ABOUT = "generic.desc.about";
    static inline const std::string GENERIC_LABEL_HIGHSCORES = "generic.label.highscores";
    static inline const std::string GENERIC_LABEL_BACK = "generic.label.back";
    static inline const std::string GENERIC_LABEL_NEXT = "generic.label.next";
    // The five mode labels from here to GENERIC_LABEL_ACTION are copied into LABEL_MODE at the end
    // of the class. They have to stay above it, because these members are initialised in the order
    // they are written and LABEL_MODE would otherwise copy strings that are not built yet.
    static inline const std::string GENERIC_LABEL_CLASSIC = "generic.label.classic";
    static inline const std::string GENERIC_LABEL_ADVENTURE = "generic.label.adventure";
    static inline const std::string GENERIC_LABEL_PUZZLE = "generic.label.puzzle";
    static inline const std::string GENERIC_LABEL_ARCADE = "generic.label.arcade";
    static inline const std::string GENERIC_LABEL_ACTION = "generic.label.action";
    static inline const std::string GENERIC_LABEL_ENTER_NAME = "generic.label.enterName";
    static inline const std::string GENERIC_LABEL_CHOOSE_MODE = "generic.label.chooseMode";
    static inline const std::string GENERIC_LABEL_CHOOSE_LEVEL = "generic.label.chooseLevel";
    static inline const std::string GENERIC_LABEL_LOADING = "generic.label.loading";
    static inline const std::string GENERIC_LABEL_INSTRUCTIONS = "generic.label.instructions";
    static inline const std::string GENERIC_LABEL_CONGRATUATIONS = "generic.label.congratulations";
    // GetAssets::addObjectiveContent picks at most one of these four objective keys as the title
    // of the objective window, by the first goal it finds set in the level's config.
    static inline const std::string GENERIC_LABEL_OBJECTIVE_SOURMETER = "generic.label.objectiveSourmeter";
    static inline const std::string GENERIC_LABEL_OBJECTIVE_FRUITS = "generic.label.objectiveFruits";
    static inline const std::string GENERIC_LABEL_OBJECTIVE_GELATINES = "generic.label.objectiveGelatines";
    static inline const std::string GENERIC_LABEL_OBJECTIVE_REMAINING = "generic.label.objectiveRemaining";
    // The two notification keys start with "label.localnotifications" instead of "generic", so a
    // search by the usual prefix misses them.
    static inline const std::string GENERIC_LABEL_NOTIFICATIONS_TITLE = "label.localnotifications.titleNotification";
    static inline const std::string GENERIC_LABEL_NOTIFICATIONS_DESC = "label.localnotifications.enterAndWin";
    static inline const std::string GENERIC_LABEL_SOCIAL = "generic.label.social";
    static inline const std::string GENERIC_LABEL_SORRY = "generic.label.sorry";
    static inline const std::string GENERIC_LABEL_SOCIAL_PROBLEM_ERROR = "generic.label.socialProblem";
    static inline const std::string GENERIC_LABEL_SOCIAL_THANKS = "generic.label.socialThanks";

    // The mode names, indexed by the mode number.
    static inline const std::vector<std::string> LABEL_MODE = {
        GENERIC_LABEL_CLASSIC, GENERIC_LABEL_ADVENTURE, GENERIC_LABEL_PUZZLE, GENERIC_LABEL_ARCADE,
        GENERIC_LABEL_ACTION};
};
