// The record a generic window is built from: id, title, clip, the texts of its "tf" + NN
// children and of its "btnText" + NN buttons, and three optional callbacks.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "platform/display.h"

class Zyfo_GenericWindow;

class Zyfo_GenericWindowParams {
public:
    // Called on every hide of the window, with the window.
    using CloseCallback = std::function<void(const std::shared_ptr<Zyfo_GenericWindow>& window)>;
    // Called when a drag of the window starts (true) and ends (false).
    using DragCallback = std::function<void(bool dragging)>;
    using TextList = std::optional<std::vector<std::string>>;

    Zyfo_GenericWindowParams(std::string id, std::string title, std::shared_ptr<rt::MovieClip> source,
                             TextList texts, TextList buttonTexts, CloseCallback closeCallback = nullptr,
                             Zyfo_GenericButton::Callback buttonsCallback = nullptr,
                             DragCallback dragCallback = nullptr)
        : _id(std::move(id)),
          _title(std::move(title)),
          _texts(std::move(texts)),
          _buttonTexts(std::move(buttonTexts)),
          _source(std::move(source)),
          _closeCallback(std::move(closeCallback)),
          _buttonsCallback(std::move(buttonsCallback)),
          _dragCallback(std::move(dragCallback)) {}

    const std::string& id() const { return _id; }
    const std::string& title() const { return _title; }
    const TextList& texts() const { return _texts; }
    const TextList& buttonTexts() const { return _buttonTexts; }
    const std::shared_ptr<rt::MovieClip>& source() const { return _source; }
    const CloseCallback& closeCallback() const { return _closeCallback; }
    const Zyfo_GenericButton::Callback& buttonsCallback() const { return _buttonsCallback; }
    const DragCallback& dragCallback() const { return _dragCallback; }

private:
    std::string _id;
    std::string _title;
    TextList _texts;
    TextList _buttonTexts;
    std::shared_ptr<rt::MovieClip> _source;
    CloseCallback _closeCallback;
    Zyfo_GenericButton::Callback _buttonsCallback;
    DragCallback _dragCallback;
};
