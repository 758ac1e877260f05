// The window of one watch: its label in "tfText" and, refreshed at every console tick,
// one line "name: value" per watched property in "tfTextVars" of a new WatchVarMC clip.
#pragma once
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_SystemWindow.h"
#include "engine/system/debug/console/Zyfo_WatchObjectStruct.h"

class Zyfo_WatchObjectWindow : public Zyfo_SystemWindow {
public:
    static inline const std::string CLIP_CLASS = "WatchVarMC";

    Zyfo_WatchObjectWindow(std::string id, std::shared_ptr<rt::MovieClip> source,
                           std::shared_ptr<Zyfo_WatchObjectStruct> watch);

    // The label of its watch.
    std::string objectID() const { return _object ? _object->id() : std::string(); }
    const std::shared_ptr<Zyfo_WatchObjectStruct>& watch() const { return _object; }
    // The last text built.
    const std::string& text() const { return _text; }

    void show() override;
    // Rebuilds the values text, once shown, while the watched object is there.
    void update() override;
    void destroy() override;

private:
    std::shared_ptr<Zyfo_WatchObjectStruct> _object;
    std::string _text;
    std::shared_ptr<rt::TextField> _tf;
};
