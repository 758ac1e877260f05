/*
 * Takes the title bar clip and looks up its text field once; the field stays null when the clip is
 * null or has no text field under that name.
 */
#include "engine/system/debug/console/Zyfo_ConsoleBar.h"

#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"
#include "platform/runtime.h"

Zyfo_ConsoleBar::Zyfo_ConsoleBar(std::shared_ptr<rt::MovieClip> bar) : _source(std::move(bar)) {
    if (!_source) {
        rt::trace("FrameWork.ERROR: source for 'ConsoleBarController' is null");
        return;
    }
    _mcWindowBarTitle =
        std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(Zyfo_ConsoleGenericConstants::MSG_TEXT));
}

void Zyfo_ConsoleBar::detroy() {
    _source.reset();
    _mcWindowBarTitle.reset();
}
