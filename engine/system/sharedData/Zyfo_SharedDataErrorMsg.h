// The warning shown when the game could not write its saved data: a window over the art
// clip Asset_Warning_Flush_Msg, scaled so that its extent along the screen's short side is
// 70% of that side, on the SYSTEM layer. Its "btnClose" is the only way to close it.
// The same window tells of saved data that could not be read, with texts of its own.
#pragma once
#include "engine/display/ui/Zyfo_SimpleWindow.h"

class Zyfo_SharedDataErrorMsg : public Zyfo_SimpleWindow {
public:
    static inline const std::string ASSET_CLASS = "Asset_Warning_Flush_Msg";

    Zyfo_SharedDataErrorMsg(std::string id, std::shared_ptr<rt::MovieClip> source)
        : Zyfo_SimpleWindow(std::move(id), std::move(source)) {}
    void construct() override;
    // Puts title and message in the art's "txtTitle" and "txtMessage" fields; the message's
    // type is made smaller, down to a floor, until it fits its box.
    void setTexts(const std::string& title, const std::string& message);
};
