// A two-state button: a release on its clip flips `checked` (before the "mouseUp"
// callback runs). Besides the button's labels its clip has "mouse_checked" and
// "mouse_checked_over".
#pragma once
#include "engine/display/ui/Zyfo_GenericButton.h"

class Zyfo_AbstractOption : public Zyfo_GenericButton {
public:
    static inline const std::string FRAME_MOUSE_CHECKED = "mouse_checked";
    static inline const std::string FRAME_MOUSE_CHECKED_OVER = "mouse_checked_over";

    Zyfo_AbstractOption(std::string id, std::shared_ptr<rt::MovieClip> source, std::string value,
                        Callback callback = nullptr);
    void construct() override;

    bool checked() const { return _check; }
    void setChecked(bool value);
    const std::string& value() const { return _value; }

    void mouseUpStage(rt::Point p) override;

protected:
    void activateButton();
    void deactivateButton();

    void onMouseOver() override;
    void onMouseOut() override;
    void onMouseDown() override;
    void onMouseUp() override;

    bool _check = false;
    std::string _value;
};
