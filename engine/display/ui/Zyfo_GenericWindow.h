// A window built from a Zyfo_GenericWindowParams record. Its clip's "tfTitle" gets the
// title; "tf" + NN get the texts; "btnText" + NN become text buttons while there are
// button texts, and "btn" + NN plain buttons. NN is the index from 0, two digits below 10
// ("00", "09", "10"); each family is read from 0 up to the first missing index. The
// buttons report to the record's buttons callback with their child's name as id.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/ui/Zyfo_AbstractWindow.h"
#include "engine/display/ui/Zyfo_GenericWindowParams.h"

class Zyfo_GenericWindow : public Zyfo_AbstractWindow {
public:
    static inline const std::string TF_TITLE = "tfTitle";
    static inline const std::string TF_NAME = "tf";
    static inline const std::string BTN_NAME = "btn";
    static inline const std::string BTN_TEXT_NAME = "btnText";

    explicit Zyfo_GenericWindow(const Zyfo_GenericWindowParams& params);

    // The base hide, then the record's close callback, at every call.
    void hide() override;
    // The base destroy, then every button's.
    void destroy() override;

    const std::vector<std::shared_ptr<Zyfo_GenericButton>>& buttons() const { return _buttons; }

protected:
    std::string getElementName(const std::string& prefix, int index) const;
    void create() override;
    void fillTitle();
    void fillLabels();
    virtual void createButtons();
    virtual void createButtonsWithText();
    void dragWindow() override;
    void releaseWindow() override;
    void buttonsCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    using TextButtonFactory = std::function<std::shared_ptr<Zyfo_GenericButton>(
        const std::string& id, const std::shared_ptr<rt::MovieClip>& clip, const std::string& text)>;
    // Makes a text button with make() over each "btnText" + NN child that has a text.
    void scanButtonsWithText(const TextButtonFactory& make);

    Zyfo_GenericWindowParams _params;
    std::shared_ptr<rt::TextField> _tfTitle;
    std::vector<std::shared_ptr<Zyfo_GenericButton>> _buttons;
};
