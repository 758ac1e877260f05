// The detail window of one logged message: its origin in "tfText" and its text in
// "tfTextVars" of a new WatchMsgMC clip, on the layer SYSTEM.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/ui/Zyfo_SystemWindow.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessage.h"

class Zyfo_ConsoleMessageWindow : public Zyfo_SystemWindow {
public:
    static inline const std::string CLIP_CLASS = "WatchMsgMC";

    Zyfo_ConsoleMessageWindow(std::string id, std::shared_ptr<rt::MovieClip> source,
                              std::optional<Zyfo_ConsoleMessage> message);

    // The position text of the line it was opened from.
    const std::string& messageID() const { return _id; }
    const std::optional<Zyfo_ConsoleMessage>& message() const { return _msg; }

    void destroy() override;
    void show() override;

private:
    std::optional<Zyfo_ConsoleMessage> _msg;
    std::shared_ptr<rt::TextField> _tf;
};
