// The ids the game's windows are created under. An id is only stored with its window.
#pragma once
#include <string>

class WindowsType {
public:
    WindowsType() = delete;

    static inline const std::string PRINCIPAL_MENU = "PrincipalMenu";
    static inline const std::string FINISH_LEVEL = "FinishLevel";
    static inline const std::string GAME_OVER = "GameOver";
    static inline const std::string ENTER_SCORE = "EnterScore";
    static inline const std::string PAUSE_PLAYING = "PausePlaying";
    static inline const std::string OBJECTIVE_PLAYING = "ObjectivePlaying";
    static inline const std::string HELP_PLAYING = "HelpPlaying";
    // Screens' names; no window is created under these.
    static inline const std::string SHOW_LOGO = "ShowLogo";
    static inline const std::string INTERFAZ_PLAYING = "InterfazPlaying";
    static inline const std::string ABOUT = "About";
    static inline const std::string HIGHSCORES = "HighScores";
    static inline const std::string INSTRUCTIONS = "Instructions";
    static inline const std::string CHOOSE_MODE = "ChooseGameMode";
};
