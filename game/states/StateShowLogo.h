// The splash: the maker's logo at the centre of the screen on white for 1500 ms, fading
// out over the last quarter, then the main menu. With worker threads for vector art
// (rt::VectorPrerender::threads() above 0) the menu's art is drawn on them meanwhile, so
// that the menu's first frame only puts it together.
#pragma once
#include <memory>

#include "engine/states/Zyfo_StateShowLogo.h"
#include "platform/display.h"
#include "platform/prerender.h"

class StateShowLogo : public Zyfo_StateShowLogo {
public:
    static constexpr int TIME_SHOW_MS = 1500;
    static constexpr uint32_t BACKDROP_COLOUR = 0xFFFFFF;

    explicit StateShowLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params);

    // The white backdrop: a rectangle over the whole screen.
    static std::shared_ptr<rt::Sprite> makeBackdrop();

    // The engine splash (which shows the logo in create), then the white backdrop on the
    // layer BACKGROUND; then the menu's art is given to the workers.
    void construct() override;
    // Takes the backdrop off its layer, then the engine splash's own destroy. The menu's
    // art drawn ahead is kept until the frame that builds the menu has been drawn.
    void destroy() override;

    const std::shared_ptr<rt::Sprite>& whiteBackground() const { return _whiteBackground; }

protected:
    void create() override;
    // Requests the main menu; the menu is built at the next logic step.
    void onFinishShowLogo() override;

private:
    std::shared_ptr<rt::Sprite> _whiteBackground;
    std::shared_ptr<rt::VectorPrerender> _menuArt;
};
