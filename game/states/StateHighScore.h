// The high-score screen: the best scores of one mode at a time over the menu background,
// the title with the mode's name, Menu (Esc stands for it) and two arrows that step
// through the five modes without wrapping.
//
// Names are shown escaped, so a name holding "<" or "&" shows as it was typed. The
// panel shows the rows of the table it is given, as many as it has places for.
#pragma once
#include <memory>
#include <string>

#include "game/states/StateBaseGMUI.h"

class StateHighScore : public StateBaseGMUI {
public:
    static inline const std::string TF_TEXT = "tf";
    static inline const std::string BUTTON_ARROW_LEFT = "buttonArrowLeft";
    static inline const std::string BUTTON_ARROW_RIGHT = "buttonArrowRight";

    // The mode whose table is shown; kept for the run, not stored.
    static inline int modeSelected = 0;

    explicit StateHighScore(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StateHighScore() override;

    void destroy() override;
    void buttonrrowsCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    // "tf" + k as two digits below 10.
    static std::string fieldName(int k);
    // The name as HTML that shows it as typed.
    static std::string escapeName(const std::string& name);

    const std::shared_ptr<rt::MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<rt::MovieClip>& arrowLeft() const { return _mcArrowLeft; }
    const std::shared_ptr<rt::MovieClip>& arrowRight() const { return _mcArrowRight; }

protected:
    void create() override;

private:
    void refreshTextfieldsTable();
    std::shared_ptr<rt::TextField> panelField(const std::string& name) const;
    // Rows the panel has places for: half its "tf" + NN fields, names first, then scores.
    int panelPlaces() const;
    std::shared_ptr<rt::MovieClip> _panel;
    std::shared_ptr<rt::MovieClip> _mcArrowLeft;
    std::shared_ptr<rt::MovieClip> _mcArrowRight;
    std::shared_ptr<Zyfo_GenericButton> _arrowLeft;
    std::shared_ptr<Zyfo_GenericButton> _arrowRight;
};
