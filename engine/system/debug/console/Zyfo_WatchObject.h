// One row of the console's watch list: the watch's label in "tfText" and the text
// buttons "Show" and "Hide", which report (action, position) to the list.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/system/debug/console/Zyfo_WatchObjectStruct.h"
#include "platform/display.h"

class Zyfo_WatchObject : public rt::Object {
public:
    using Handler = std::function<void(const std::string& action, const std::string& position)>;

    static inline const std::string WATCH_VAR_SHOW = "mcButtonShow";
    static inline const std::string WATCH_VAR_HIDE = "mcButtonHide";

    Zyfo_WatchObject(std::shared_ptr<rt::MovieClip> source, std::shared_ptr<Zyfo_WatchObjectStruct> watch,
                     std::string position, Handler handler);
    void construct() override;

    const std::string& id() const { return _id; }
    const std::shared_ptr<Zyfo_WatchObjectStruct>& watch() const { return _obj; }

    void destroy();

private:
    void onButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    std::shared_ptr<rt::MovieClip> _source;
    std::string _id;
    Handler _callBack;
    std::shared_ptr<Zyfo_WatchObjectStruct> _obj;
    std::shared_ptr<Zyfo_GenericButtonWithText> _showButton;
    std::shared_ptr<Zyfo_GenericButtonWithText> _hideButton;
};
