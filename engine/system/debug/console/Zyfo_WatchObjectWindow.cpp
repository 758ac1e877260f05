/*
 * Shows one watch: show writes the label and looks up the values field, and each update then
 * rewrites that field from the watched object.
 */
#include "engine/system/debug/console/Zyfo_WatchObjectWindow.h"

#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"

Zyfo_WatchObjectWindow::Zyfo_WatchObjectWindow(std::string id, std::shared_ptr<rt::MovieClip> source,
                                               std::shared_ptr<Zyfo_WatchObjectStruct> watch)
    : Zyfo_SystemWindow(std::move(id), std::move(source)), _object(std::move(watch)) {}

void Zyfo_WatchObjectWindow::show() {
    Zyfo_SystemWindow::show();
    if (!_source) return;
    if (_object && _object->toWatch()) {
        if (auto tf = std::dynamic_pointer_cast<rt::TextField>(
                _source->getChildByName(Zyfo_ConsoleGenericConstants::MSG_TEXT)))
            tf->setText(_object->id());
    }
    // Until this lookup has run, update has no field and returns at once.
    _tf = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(Zyfo_ConsoleGenericConstants::TF_VAR));
}

void Zyfo_WatchObjectWindow::update() {
    if (!_tf || !_object || _object->vars().empty()) return;
    // The shared pointer keeps the object alive while its values are read. Once it is gone, the
    // last text stays.
    auto object = _object->toWatch();
    if (!object) return;
    std::string text;
    // Properties a and b with values 1 and 2 give "a: 1" and "b: 2", each ended by a newline.
    for (const auto& name : _object->vars())
        text += name + ": " + Zyfo_WatchObjectStruct::valueOf(*object, name) + "\n";
    _text = text;
    _tf->setText(_text);
}

void Zyfo_WatchObjectWindow::destroy() {
    Zyfo_SystemWindow::destroy();
    _tf.reset();
}
