// Wraps an editable text field and reports the Enter key ("enterKey") and the field's
// focus changes ("focusIn", "focusOut") to one callback as (event type, wrapper). A
// listener kind that the field already has (from other code or another wrapper) is not
// added again, so such a wrapper hears nothing of that kind.
//
// Built with zyfo::make; the owner calls destroy().
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ICommonBehaviour.h"
#include "platform/display.h"
#include "platform/object.h"

class Zyfo_GenericInputTextField : public rt::Object, public ICommonBehaviour {
public:
    using Callback =
        std::function<void(const std::string& type, const std::shared_ptr<Zyfo_GenericInputTextField>& field)>;

    static inline const std::string EVENT_ENTER_KEY = "enterKey";
    static inline const std::string EVENT_FOCUS_IN = "focusIn";
    static inline const std::string EVENT_FOCUS_OUT = "focusOut";

    Zyfo_GenericInputTextField(std::string id, std::shared_ptr<rt::TextField> field, Callback callback);
    ~Zyfo_GenericInputTextField() override;
    void construct() override;

    void update() override {}
    void destroy() override;
    // Attaches the listeners; run at construction.
    void create();

    // The field's limit (0: none); -1 without a field.
    int maxChars() const { return _tf ? _tf->maxChars : -1; }
    void setMaxChars(int n);

    // Gives the stage's keyboard focus to the field when it is on the stage.
    void setFocus();

    const std::string& id() const { return _id; }

    // The field's plain text; "" without a field.
    std::string text() const { return _tf ? _tf->text() : std::string(); }
    void setText(const std::string& value);

private:
    void inputTextFieldEvents(rt::Event& event);

    std::string _id;
    std::shared_ptr<rt::TextField> _tf;
    Callback _callback;
    // The field on which this wrapper's listeners stand, kept to remove them.
    std::weak_ptr<rt::TextField> _listened;
};
