/*
 * Fills a message's detail window when it is shown: the base class show runs first, then the
 * origin and the text go into two text fields looked up by name in the clip.
 */
#include "engine/system/debug/console/Zyfo_ConsoleMessageWindow.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

Zyfo_ConsoleMessageWindow::Zyfo_ConsoleMessageWindow(std::string id, std::shared_ptr<rt::MovieClip> source,
                                                     std::optional<Zyfo_ConsoleMessage> message)
    : Zyfo_SystemWindow(std::move(id), std::move(source)), _msg(std::move(message)) {}

void Zyfo_ConsoleMessageWindow::destroy() {
    Zyfo_SystemWindow::destroy();
    _msg.reset();
    _tf.reset();
}

void Zyfo_ConsoleMessageWindow::show() {
    Zyfo_SystemWindow::show();
    // The base show has already run here, so an empty message ends in a logged error and not in a
    // refused show.
    if (!_msg) {
        Zyfo_Console::getInstance()->addLog("Zyfo_ConsoleMessageWindow::show", "The msg to show is null",
                                            Zyfo_ConsoleMessageTypes::ERROR);
        return;
    }
    if (!_source) return;
    auto field = [this](const std::string& name) {
        return std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(name));
    };
    // The cast gives null for a missing child or one that is no text field, and the other field is
    // still filled.
    if (auto tf = field(Zyfo_ConsoleGenericConstants::MSG_TEXT)) {
        tf->setText(_msg->origin());
        _tf = tf;
    }
    if (auto tf = field(Zyfo_ConsoleGenericConstants::TF_VAR)) {
        tf->setText(_msg->message());
        _tf = tf;
    }
}
