// The asset factory: creates the game's art by class name, sized to the screen. It turns
// ball art into bitmaps, fills text clips, builds the play windows and lays out the two
// full-screen backgrounds (the menu grid goes to DataResources, the play screen's
// geometry to DataResourcesPlaying).
//
// Every operation builds new objects and hands them over; the caller owns them. A class
// or a named child that the art library lacks is logged with its name and stands as an
// empty clip, so a layout goes on with zero sizes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "platform/display.h"

class Zyfo_MatchGamesLevelConfig;

class GetAssets {
public:
    // Marker children of the playing background's boxes.
    static inline const std::string MC_GIZMO_NEXT_BALL = "mcGizmo_NextBall";
    static inline const std::string MC_GIZMO_SOURMETER_LEFT_UP = "mcGizmoSourmeterLeftUp";
    static inline const std::string MC_GIZMO_SOURMETER_RIGHT_DOWN = "mcGizmoSourmeterRightDown";

    explicit GetAssets(Zyfo_SingletonToken<GetAssets>);

    // The factory. The first call checks the art library against the inventory once.
    static GetAssets* getInstance();

    // The screen size W and H: the design size on the web, else the device's full-screen
    // size turned landscape. Read afresh at each use.
    int stageWidth() const;
    int stageHeight() const;

    // Uniform fits to a share of W or H, starting from the clip's current scale; the
    // target is cut to whole pixels.
    void scaleXPercStage(const std::shared_ptr<rt::DisplayObject>& clip, double perc) const;
    void scaleYPercStage(const std::shared_ptr<rt::DisplayObject>& clip, double perc) const;
    // Uniform set of the width from scale 1; of the height from the current scale, so a
    // stretched clip keeps its proportions. A drawing of no size keeps its scale.
    static void scaleXFixed(const std::shared_ptr<rt::DisplayObject>& clip, int width);
    static void scaleYFixed(const std::shared_ptr<rt::DisplayObject>& clip, int height);

    // A new clip of the library class; an empty clip, logged, when the library lacks it.
    std::shared_ptr<rt::MovieClip> getAsset(const std::string& className) const;
    // The clip's named child; a detached empty clip, logged, when it has none.
    static std::shared_ptr<rt::DisplayObject> getChild(const std::shared_ptr<rt::DisplayObjectContainer>& clip,
                                                       const std::string& name);

    // The maker's logo fitted to 0.3 of W, as a bitmap clip.
    std::shared_ptr<rt::MovieClip> getLogoTelvari() const;
    // The menu background; with buttonPerc above 0 it also writes the menu grid.
    std::shared_ptr<rt::MovieClip> getMenuBackGround(double buttonPerc, bool showDecor) const;
    // Lays out the play screen and fills DataResourcesPlaying.
    void proccessPlayingAssets(const std::shared_ptr<const Zyfo_MatchGamesLevelConfig>& levelConfig = nullptr) const;
    // The same layout without the bitmap: fills every field but movieClip and answers the
    // laid-out background itself.
    std::shared_ptr<rt::MovieClip> layoutPlayingBackground(
        const std::shared_ptr<const Zyfo_MatchGamesLevelConfig>& levelConfig = nullptr) const;

    // Panels sized to the screen and to the menu buttons' bands.
    std::shared_ptr<rt::MovieClip> getScreenAbout() const;
    std::shared_ptr<rt::MovieClip> getHighScorePanel() const;
    std::shared_ptr<rt::MovieClip> getPanelInstructions(int index) const;

    std::shared_ptr<rt::MovieClip> getMenuButtonPercStage(double perc) const;
    std::shared_ptr<rt::MovieClip> getMenuButtonFixedWidth(int width) const;
    std::shared_ptr<rt::MovieClip> getButtonChooseLevelFixedWidth(int width) const;
    std::shared_ptr<rt::MovieClip> getButtonChooseLevelFixedHeight(int height) const;
    std::shared_ptr<rt::MovieClip> getButtonArrowLeftFixedHeight(int height) const;
    std::shared_ptr<rt::MovieClip> getButtonArrowRightFixedHeight(int height) const;
    // The icon stretched to a square of 2 x halfSide, at the origin of a new clip.
    std::shared_ptr<rt::MovieClip> getLeaderBoardButton(int halfSide) const;
    std::shared_ptr<rt::MovieClip> getAchievementButton(int halfSide) const;
    std::shared_ptr<rt::MovieClip> getGooglePlayGamesButton(int height) const;
    // Unscaled drawings.
    std::shared_ptr<rt::MovieClip> getButtonPlay() const;
    std::shared_ptr<rt::MovieClip> getButtonBack() const;
    std::shared_ptr<rt::MovieClip> getButtonPause() const;
    std::shared_ptr<rt::MovieClip> getButtonMute() const;
    std::shared_ptr<rt::MovieClip> getAssetButtonSwap() const;
    std::shared_ptr<rt::MovieClip> getAssetSourmeter() const;

    // A text clip ("center", "left" or "right") filled with the text as HTML in colour,
    // scaled to exactly height pixels high.
    std::shared_ptr<rt::MovieClip> getAssetTextField(const std::string& text, int height, uint32_t colour,
                                                     const std::string& align) const;
    std::shared_ptr<rt::MovieClip> getAssetTextFieldLeft() const;
    std::shared_ptr<rt::MovieClip> getAssetTextFieldLeftScore() const;
    std::shared_ptr<rt::MovieClip> getAssetTextFieldCenter() const;

    // A play window sized to the board: "2Buttons", "1Button", "1ButtonSmall",
    // "enterScore", or "objective" with the level's goal content built in.
    std::shared_ptr<rt::MovieClip> getWindowPlaying(const std::string& kind,
                                                    const std::shared_ptr<const Zyfo_MatchGamesLevelConfig>& levelConfig = nullptr,
                                                    int rocks1 = 0, int rocks2 = 0) const;
    // A help picture ("tap" or "swap") sized to the board.
    std::shared_ptr<rt::MovieClip> getWindowHelp(const std::string& kind) const;

    // A ball bitmap of the class prefix + index, shown sizeBall wide, centred on the origin.
    std::shared_ptr<rt::MovieClip> getTypeBall(const std::string& classPrefix, int index) const;
    // The same ball with the rope on top.
    std::shared_ptr<rt::MovieClip> getLockedBall(const std::string& classPrefix, int index) const;
    // The rock overlay of type 1 or 2; type 0 is an empty clip.
    std::shared_ptr<rt::MovieClip> getGelatina(int type) const;

    // Logs every class of the inventory file that the art library lacks; answers how
    // many are missing.
    static int checkArtLibrary(const std::string& inventoryPath);

private:
    // A copy of the clip as a bitmap, keeping its registration.
    static std::shared_ptr<rt::MovieClip> getMcBitmap(const std::shared_ptr<rt::DisplayObject>& clip);
    // The panel rule: fit to a height share, cap the width, keep the title and button bands.
    std::shared_ptr<rt::MovieClip> getPanel(const std::string& className, double heightPerc, double widthCap) const;
    // The drawing stretched to a square at the origin of a new clip.
    std::shared_ptr<rt::MovieClip> getSquareIcon(const std::string& className, int halfSide) const;
    std::shared_ptr<rt::MovieClip> getFixedHeight(const std::string& className, int height) const;
    // The objective window's goal content and title.
    void addObjectiveContent(const std::shared_ptr<rt::MovieClip>& window, const Zyfo_MatchGamesLevelConfig& config,
                             int rocks1, int rocks2) const;
    std::shared_ptr<rt::MovieClip> getRocksRow(int rocks1, int rocks2) const;
    std::shared_ptr<rt::MovieClip> getRemainingRow(const std::vector<int>& counts) const;
    // Writes the menu grid from the laid-out menu background.
    void computeMenuGrid(const std::shared_ptr<rt::MovieClip>& background, double buttonPerc) const;
};
