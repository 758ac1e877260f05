/*
 * Builds the clips that the menus and the play screen show: drawings are taken by class name from
 * the art library, scaled to a share of the stage or to a pixel size, and given their texts. A
 * missing class or child is logged and replaced by an empty clip, so the builders go on without
 * null checks. Sizes pass between calls through two shared stores: computeMenuGrid writes
 * DataResources, whose button height getPanel reads, while balls, jelly and play windows read
 * DataResourcesPlaying. The playing layout therefore has to run before those are built, or they
 * are sized from zeros.
 */
#include "game/resources/GetAssets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_FontTools.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "engine/utils/Zyfo_SpriteTools.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResources.h"
#include "game/resources/DataResourcesPlaying.h"
#include "platform/library.h"

namespace {

// Converts a computed length to whole pixels, so that the scales aim at integer sizes.
int cut(double v) { return Zyfo_NumberTools::toInt(v); }

// An empty clip serves both as a holder and as the substitute for missing art.
std::shared_ptr<rt::MovieClip> newClip() { return rt::make<rt::MovieClip>(); }

// A goal counter's text, "x" and the count. Built by insertion: g++ 12 warns falsely of an
// overlapping copy for "x" + std::to_string(n) in release builds.
std::string countText(int n) {
    std::string text = std::to_string(n);
    text.insert(text.begin(), 'x');
    return text;
}

// Multiplies both scales by factor; a factor that is not a finite number changes nothing.
void scaleBy(rt::DisplayObject& clip, double factor) {
    // An infinite or NaN scale would stay in the clip and spoil each later multiplication.
    if (!std::isfinite(factor)) return;
    clip.setScaleX(clip.scaleX() * factor);
    clip.setScaleY(clip.scaleY() * factor);
}

// Stretches to width by height; sizes below 0 count as 0.
void stretch(rt::DisplayObject& clip, double width, double height) {
    // The two sides are set independently, so the drawing's proportions are not kept, unlike with
    // scaleBy.
    clip.setWidth(std::max(0.0, width));
    clip.setHeight(std::max(0.0, height));
}

// The board rectangle of the play screen's geometry; empty before the first layout.
rt::Rectangle boardRectangle() {
    auto* geometry = DataResourcesPlaying::getInstance();
    if (!geometry->gizmoGrillaLeftUp() || !geometry->gizmoGrillaRightDown()) return {};
    // Turns two corners into a position and a size: (100, 40) and (500, 400) give a 400 by 360
    // rectangle at (100, 40).
    const rt::Point leftUp = *geometry->gizmoGrillaLeftUp(), rightDown = *geometry->gizmoGrillaRightDown();
    return {leftUp.x, leftUp.y, rightDown.x - leftUp.x, rightDown.y - leftUp.y};
}

void place(rt::DisplayObject& clip, double x, double y) {
    clip.setX(x);
    clip.setY(y);
}

}  // namespace

GetAssets::GetAssets(Zyfo_SingletonToken<GetAssets>) {}

// The art check belongs to creation, so it does not run again while the slot holds a factory.
GetAssets* GetAssets::getInstance() {
    static Zyfo_SingletonSlot<GetAssets> slot;
    if (auto* instance = slot.get()) return instance;
    // Built whole before it is published.
    auto* factory = new GetAssets(Zyfo_SingletonToken<GetAssets>{});
    // The returned count is ignored: missing classes are logged, and the factory is published all
    // the same.
    checkArtLibrary(rt::assetsDir() + "/inventory.txt");
    return slot.publish(factory);
}

// Returns how many classes listed in the inventory the art library lacks. An unreadable inventory
// also gives 0, after a warning, so 0 alone does not prove that the art is complete.
int GetAssets::checkArtLibrary(const std::string& inventoryPath) {
    std::ifstream in(inventoryPath);
    if (!in) {
        Zyfo_Console::getInstance()->addLog("GetAssets::checkArtLibrary", "The art inventory can not be read: " + inventoryPath,
                                            Zyfo_ConsoleMessageTypes::WARNING);
        return 0;
    }
    auto library = rt::ArtLibrary::main();
    int missing = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string className;
        // The first word of a line is the class name and the rest is ignored. Blank lines and
        // lines whose first word starts with # are skipped.
        if (!(words >> className) || className[0] == '#') continue;
        // Without a library, each listed class counts as missing.
        if (library && library->hasClass(className)) continue;
        ++missing;
        Zyfo_Console::getInstance()->addLog("GetAssets::checkArtLibrary", "The art library lacks the class " + className,
                                            Zyfo_ConsoleMessageTypes::ERROR);
    }
    return missing;
}

// The web build measures the stage, other platforms the device. The percentage helpers and the
// menu layout take their sizes from here.
int GetAssets::stageWidth() const {
    if (Zyfo_CurrentDevice::getInstance()->currentPlatform() == Zyfo_TypePlatform::WEB) return Zyfo_Stage::stageWidth();
    return Zyfo_Stage::deviceWidth();
}

// Has to make the same platform choice as stageWidth, or a layout would mix two coordinate spaces.
int GetAssets::stageHeight() const {
    if (Zyfo_CurrentDevice::getInstance()->currentPlatform() == Zyfo_TypePlatform::WEB) return Zyfo_Stage::stageHeight();
    return Zyfo_Stage::deviceHeight();
}

// Brings the clip's current width to a share of the stage width, scaling both axes by the same
// factor. On a 960 pixel stage a share of 0.3 aims at 288, so a clip now 144 wide has both scales
// doubled. A null clip or one without width is left alone.
void GetAssets::scaleXPercStage(const std::shared_ptr<rt::DisplayObject>& clip, double perc) const {
    if (!clip || clip->width() <= 0) return;
    scaleBy(*clip, cut(stageWidth() * perc) / clip->width());
}

// The same by height; the width follows in proportion and is not checked against the stage.
void GetAssets::scaleYPercStage(const std::shared_ptr<rt::DisplayObject>& clip, double perc) const {
    if (!clip || clip->height() <= 0) return;
    scaleBy(*clip, cut(stageHeight() * perc) / clip->height());
}

// Sets the width in pixels with equal scales on both axes. Any earlier scaling, uneven stretching
// included, is discarded first.
void GetAssets::scaleXFixed(const std::shared_ptr<rt::DisplayObject>& clip, int width) {
    if (!clip) return;
    clip->setScaleX(1);
    clip->setScaleY(1);
    // Tested after the reset, because a clip scaled to 0 has no width until its scale is back at
    // 1.
    if (clip->width() <= 0) return;
    scaleBy(*clip, std::max(0, width) / clip->width());
}

// Unlike scaleXFixed, this works from the current scales and keeps their ratio. A clip already
// scaled to 0 has no height to measure and stays as it is.
void GetAssets::scaleYFixed(const std::shared_ptr<rt::DisplayObject>& clip, int height) {
    if (!clip || clip->height() <= 0) return;
    scaleBy(*clip, std::max(0, height) / clip->height());
}

// Does not return null: an unknown class and a failed creation both end in the logged empty clip.
std::shared_ptr<rt::MovieClip> GetAssets::getAsset(const std::string& className) const {
    auto library = rt::ArtLibrary::main();
    if (library && library->hasClass(className))
        if (auto clip = library->createClip(className)) return clip;
    Zyfo_Console::getInstance()->addLog("GetAssets::getAsset", "The art library lacks the class " + className,
                                        Zyfo_ConsoleMessageTypes::ERROR);
    return newClip();
}

// A null container is handled like a missing child and logged as "null". The substitute is not
// added to the container, so what a caller sets on it does not show.
std::shared_ptr<rt::DisplayObject> GetAssets::getChild(const std::shared_ptr<rt::DisplayObjectContainer>& clip,
                                                       const std::string& name) {
    if (clip)
        if (auto child = clip->getChildByName(name)) return child;
    Zyfo_Console::getInstance()->addLog("GetAssets::getChild",
                                        "The drawing " + (clip ? clip->className() : std::string("null")) +
                                            " lacks the child " + name,
                                        Zyfo_ConsoleMessageTypes::ERROR);
    return newClip();
}

// Flattens a clip into a bitmap inside a new holder. A source that gives no frame yields an empty
// holder.
std::shared_ptr<rt::MovieClip> GetAssets::getMcBitmap(const std::shared_ptr<rt::DisplayObject>& clip) {
    auto frame = Zyfo_SpriteTools::getBitmapFromSource(clip, rt::Point{0, 0});
    auto holder = newClip();
    if (!frame) return holder;
    auto bitmap = rt::make<rt::Bitmap>(frame->bData(), false);
    // Undoes the frame's offset so that the picture keeps its place relative to the origin: a
    // frame point of (30, 20) puts the bitmap at (-30, -20).
    place(*bitmap, -frame->point().x, -frame->point().y);
    holder->addChild(bitmap);
    return holder;
}

std::shared_ptr<rt::MovieClip> GetAssets::getLogoTelvari() const {
    auto logo = getAsset("Asset_Logo_Telvari");
    scaleXPercStage(logo, 0.3);
    auto holder = newClip();
    // The scale sits on the logo as a child, and the unscaled holder is what gets flattened.
    holder->addChild(logo);
    return getMcBitmap(holder);
}

// Lays out the children of the menu background against the stage's edges. Without showDecor the
// balls and the product logo are hidden but still scaled and placed, since computeMenuGrid
// measures that logo. A buttonPerc of 0 or less leaves the stored button grid untouched.
std::shared_ptr<rt::MovieClip> GetAssets::getMenuBackGround(double buttonPerc, bool showDecor) const {
    const double W = stageWidth(), H = stageHeight();
    auto bg = getAsset("Asset_Background_Menu");
    auto child = [&bg](const char* name) { return getChild(bg, name); };

    // The backdrop alone is stretched to the full stage; the other pieces keep their proportions.
    stretch(*child("mcBgMenu"), W, H);
    auto makerLogo = child("mcLogoTelvari");
    scaleYPercStage(makerLogo, 0.1);
    // Positions use the size after scaling: on a 960 pixel wide stage a logo 200 wide gets x 810.
    place(*makerLogo, W - 0.75 * makerLogo->width(), H - 0.75 * makerLogo->height());
    auto balls = child("mcCompositionBalls");
    scaleYPercStage(balls, 0.5);
    place(*balls, 0, 0);
    balls->setVisible(showDecor);
    auto dots = child("mcMiscMenuDots");
    scaleYPercStage(dots, 0.4);
    place(*dots, W, H);
    auto misc = child("mcMiscMenu");
    scaleYPercStage(misc, 0.3);
    place(*misc, W, 0);
    auto circlesLeft = child("mcMiscCirclesLeft");
    scaleYPercStage(circlesLeft, 0.25);
    place(*circlesLeft, 0, 0.66 * H);
    auto circlesRight = child("mcMiscCirclesRight");
    scaleYPercStage(circlesRight, 0.4);
    place(*circlesRight, W, 0.6 * H);
    auto productLogo = child("mcLogoGlimmoraII");
    scaleXPercStage(productLogo, 0.5);
    place(*productLogo, 0.5 * W, 1.3 * productLogo->height());
    productLogo->setVisible(showDecor);
    auto arrowsLeft = child("mcMiscArrowsLeft");
    scaleXPercStage(arrowsLeft, 0.4);
    place(*arrowsLeft, 0, H - arrowsLeft->height());
    auto arrowsRight = child("mcMiscArrowsRight");
    scaleXPercStage(arrowsRight, 0.4);
    place(*arrowsRight, W, H - arrowsRight->height());

    // Has to come last, because the grid is measured from both logos in their final size and
    // place.
    if (buttonPerc > 0) computeMenuGrid(bg, buttonPerc);
    return bg;
}

// Fits the menu buttons into the space between the two logos and stores the result in
// DataResources. The probe button is made just to be measured and is not added to the background.
void GetAssets::computeMenuGrid(const std::shared_ptr<rt::MovieClip>& background, double buttonPerc) const {
    const double W = stageWidth(), H = stageHeight();
    auto probe = getMenuButtonPercStage(buttonPerc);
    auto* grid = DataResources::getInstance();
    // The shares 0.18 and 0.32 add up to one half, so the second column falls on the middle of the
    // stage: a width of 1000 gives a first column at 180 and a step of 320, hence 500 for the
    // second.
    grid->xThreeColumn = cut(0.18 * W);
    grid->deltaXThreeColumn = cut(0.32 * W);
    // Keeps a gap between columns: with a step of 320, a button wider than about 290 is reduced to
    // 288.
    if (1.1 * probe->width() > grid->deltaXThreeColumn) scaleXFixed(probe, cut(0.9 * grid->deltaXThreeColumn));

    auto productLogo = getChild(background, "mcLogoGlimmoraII");
    auto makerLogo = getChild(background, "mcLogoTelvari");
    // The logo's y is taken as its middle, so half its height leads to its lower edge.
    const double logoEdge = productLogo->y() + productLogo->height() / 2;
    const int freeHeight = cut(H - makerLogo->height() - logoEdge);
    // A row step of at least one pixel on any screen.
    grid->deltaYThreeColumn = std::max(1, freeHeight / 3);
    // The first row lies one step below the logo. With a stage height of 640, a maker logo 64 high
    // and a logo edge at 276, 300 pixels are free, the step is 100 and the first row is at 376.
    grid->yThreeColumn = cut(logoEdge + grid->deltaYThreeColumn);
    // This second fit can only shrink the button, and it shrinks the width too, so the column fit
    // still holds. The stored size is read after both.
    if (probe->height() > 0.9 * grid->deltaYThreeColumn) scaleYFixed(probe, cut(0.9 * grid->deltaYThreeColumn));
    grid->widthButton = cut(probe->width());
    // A step of one pixel can shrink the probe to nothing; the stored height still stays at 1 or
    // more.
    grid->heightButton = std::max(1, cut(probe->height()));
}

// Fits a panel in three steps: to a share of the stage height, then under a width cap, then
// leaving room for a menu button. The order matters, since each step measures what the one before
// it left.
std::shared_ptr<rt::MovieClip> GetAssets::getPanel(const std::string& className, double heightPerc,
                                                   double widthCap) const {
    const double W = stageWidth(), H = stageHeight();
    auto panel = getAsset(className);
    scaleYPercStage(panel, heightPerc);
    if (panel->width() > widthCap * W) scaleXPercStage(panel, widthCap);
    // Nine tenths of the strip above or below a centred panel: a panel 384 high on a stage of 640
    // leaves 115.2.
    const double band = 0.9 * (H - panel->height()) / 2;
    // Still 0 if no menu grid has been computed, in which case a panel that fits the stage is not
    // reduced further.
    const int heightButton = DataResources::getInstance()->heightButton;
    // Leaves 1.1 button heights on each side of a centred panel: a button of 120 on a stage of 640
    // gives a panel of 376.
    if (heightButton > band) scaleYFixed(panel, cut(H - 2.2 * heightButton));
    return panel;
}

std::shared_ptr<rt::MovieClip> GetAssets::getScreenAbout() const { return getPanel("Asset_Window_About", 0.6, 0.75); }

std::shared_ptr<rt::MovieClip> GetAssets::getHighScorePanel() const {
    return getPanel("Asset_Window_HighScoresNew", 0.6, 0.8);
}

// An index other than 0 gives the second panel.
std::shared_ptr<rt::MovieClip> GetAssets::getPanelInstructions(int index) const {
    return getPanel(index == 0 ? "Asset_Panel_Instruction_1" : "Asset_Panel_Instruction_2", 0.75, 0.8);
}

// Also supplies the probe that computeMenuGrid measures.
std::shared_ptr<rt::MovieClip> GetAssets::getMenuButtonPercStage(double perc) const {
    auto button = getAsset("Asset_Button_Menu");
    scaleXPercStage(button, perc);
    return button;
}

std::shared_ptr<rt::MovieClip> GetAssets::getMenuButtonFixedWidth(int width) const {
    auto button = getAsset("Asset_Button_Menu");
    scaleXFixed(button, width);
    return button;
}

std::shared_ptr<rt::MovieClip> GetAssets::getButtonChooseLevelFixedWidth(int width) const {
    auto button = getAsset("Asset_Button_SelLevel");
    scaleXFixed(button, width);
    return button;
}

// Shared by the arrow, level and Google Play Games buttons; the width follows the height in
// proportion.
std::shared_ptr<rt::MovieClip> GetAssets::getFixedHeight(const std::string& className, int height) const {
    auto clip = getAsset(className);
    scaleYFixed(clip, height);
    return clip;
}

std::shared_ptr<rt::MovieClip> GetAssets::getButtonChooseLevelFixedHeight(int height) const {
    return getFixedHeight("Asset_Button_SelLevel", height);
}

std::shared_ptr<rt::MovieClip> GetAssets::getButtonArrowLeftFixedHeight(int height) const {
    return getFixedHeight("Asset_Button_ArrowLeft", height);
}

std::shared_ptr<rt::MovieClip> GetAssets::getButtonArrowRightFixedHeight(int height) const {
    return getFixedHeight("Asset_Button_ArrowRight", height);
}

std::shared_ptr<rt::MovieClip> GetAssets::getGooglePlayGamesButton(int height) const {
    return getFixedHeight("Asset_Button_GooglePlayGames", height);
}

// Takes half the side: 20 gives a 40 by 40 icon. The stretch is applied to the icon inside, so the
// holder's own scales are left for the caller.
std::shared_ptr<rt::MovieClip> GetAssets::getSquareIcon(const std::string& className, int halfSide) const {
    auto icon = getAsset(className);
    stretch(*icon, 2.0 * halfSide, 2.0 * halfSide);
    auto holder = newClip();
    holder->addChild(icon);
    return holder;
}

std::shared_ptr<rt::MovieClip> GetAssets::getLeaderBoardButton(int halfSide) const {
    return getSquareIcon("Asset_Button_Leaderboard", halfSide);
}

std::shared_ptr<rt::MovieClip> GetAssets::getAchievementButton(int halfSide) const {
    return getSquareIcon("Asset_Button_Achievement", halfSide);
}

std::shared_ptr<rt::MovieClip> GetAssets::getButtonPlay() const { return getAsset("Asset_Menu_Button_Play"); }
std::shared_ptr<rt::MovieClip> GetAssets::getButtonBack() const { return getAsset("Asset_Menu_Button_Back"); }
std::shared_ptr<rt::MovieClip> GetAssets::getButtonPause() const { return getAsset("Asset_Button_Pause"); }
std::shared_ptr<rt::MovieClip> GetAssets::getButtonMute() const { return getAsset("Asset_Button_Mute"); }
std::shared_ptr<rt::MovieClip> GetAssets::getAssetButtonSwap() const { return getAsset("Asset_Button_Swap"); }
std::shared_ptr<rt::MovieClip> GetAssets::getAssetSourmeter() const { return getAsset("Asset_SourmeterBar"); }
std::shared_ptr<rt::MovieClip> GetAssets::getAssetTextFieldLeft() const { return getAsset("Asset_TextField_Left"); }
// Uses the same drawing as getAssetTextFieldLeft.
std::shared_ptr<rt::MovieClip> GetAssets::getAssetTextFieldLeftScore() const {
    return getAsset("Asset_TextField_Left");
}
std::shared_ptr<rt::MovieClip> GetAssets::getAssetTextFieldCenter() const {
    return getAsset("Asset_TextField_Center");
}

// Makes a one-off text clip of a given height. An align value other than "center" or "right" gives
// the left-aligned drawing.
std::shared_ptr<rt::MovieClip> GetAssets::getAssetTextField(const std::string& text, int height, uint32_t colour,
                                                            const std::string& align) const {
    const char* className = align == "center" ? "Asset_TextField_Center"
                            : align == "right" ? "Asset_TextField_Right"
                                               : "Asset_TextField_Left";
    auto clip = getAsset(className);
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName("tfText"))) {
        rt::TextFormat format = field->defaultTextFormat();
        format.color = colour;
        // The colour is set as the default before the text goes in, then applied once more to the
        // finished text through a format in which just the colour is set.
        field->setDefaultTextFormat(format);
        Zyfo_FontTools::setTextInTextField(field, text);
        rt::TextFormat colourOnly;
        colourOnly.color = colour;
        field->setTextFormat(colourOnly);
    } else {
        getChild(clip, "tfText");  // logs the missing field
    }
    // Measured after the text is set. The whole clip is scaled rather than the font size changed:
    // a clip drawn 40 high and asked for 20 gets scale 0.5. Assigning the scale instead of
    // multiplying relies on the clip being fresh from getAsset.
    const double drawn = clip->height();
    if (drawn > 0) {
        const double s = height / drawn;
        clip->setScaleX(s);
        clip->setScaleY(s);
    }
    return clip;
}

// Renders a ball drawing once into a bitmap and shows it at the layout's ball diameter, centred on
// the holder's origin.
std::shared_ptr<rt::MovieClip> GetAssets::getTypeBall(const std::string& classPrefix, int index) const {
    auto drawing = getAsset(classPrefix + std::to_string(index));
    auto holder = newClip();
    const double w = drawing->width(), h = drawing->height();
    // Art without a size, such as the substitute for a missing class, can not be drawn into a
    // bitmap, so the holder stays empty.
    if (w <= 0 || h <= 0) return holder;
    auto data = rt::BitmapData::create(cut(w), cut(h), true, 0x00000000);
    // The drawing is taken to be centred on its origin, while a bitmap starts at its top-left
    // corner; without the half-size shift three quarters of the ball would be cut off.
    data->draw(*drawing, rt::Matrix::translation(w / 2, h / 2), true);
    auto bitmap = rt::make<rt::Bitmap>(data, true);
    const double shownW = DataResourcesPlaying::getInstance()->sizeBall();
    // The diameter sets the width and the height keeps the ratio: an 80 by 100 drawing at diameter
    // 40 is shown 40 by 50.
    const double shownH = shownW * h / w;
    // Divides by the bitmap's own whole-pixel size, not by w and h, so converting them to integers
    // does not change the shown size.
    bitmap->setScaleX(shownW / data->width());
    bitmap->setScaleY(shownH / data->height());
    place(*bitmap, -shownW / 2, -shownH / 2);
    holder->addChild(bitmap);
    return holder;
}

// The rope is added after the ball and so lies on top of it. Its side comes from the cell, not
// from the ball's diameter.
std::shared_ptr<rt::MovieClip> GetAssets::getLockedBall(const std::string& classPrefix, int index) const {
    auto ball = getTypeBall(classPrefix, index);
    auto rope = getAsset("Asset_Rope");
    const double side = 0.9 * DataResourcesPlaying::getInstance()->sizeGrid();
    stretch(*rope, side, side);
    ball->addChild(rope);
    return ball;
}

// Types 1 and 2 are the jelly layers; another type gives an empty holder without a log entry.
std::shared_ptr<rt::MovieClip> GetAssets::getGelatina(int type) const {
    auto holder = newClip();
    if (type != 1 && type != 2) return holder;
    auto rock = getAsset(type == 1 ? "Asset_Gelatina1" : "Asset_Gelatina2");
    const double side = 0.9 * DataResourcesPlaying::getInstance()->sizeGrid();
    stretch(*rock, side, side);
    holder->addChild(rock);
    return holder;
}

// Lays out the jelly goal as pairs of rock and counter from left to right, with c as the running x
// position. With rocks 40 wide and both groups present, the rocks stand at 20 and 112, the
// counters at 52 and 144, and c ends at 176.
std::shared_ptr<rt::MovieClip> GetAssets::getRocksRow(int rocks1, int rocks2) const {
    auto row = newClip();
    int c = 0;
    // Two-layer rocks first, then one-layer rocks; the last growth of the row differs.
    const struct {
        int type, count;
        double lastGrowth;
    } groups[] = {{2, rocks2, 1.0}, {1, rocks1, 0.8}};
    for (const auto& group : groups) {
        // An absent group takes up no room.
        if (group.count <= 0) continue;
        auto rock = getGelatina(group.type);
        row->addChild(rock);
        const double rw = rock->width();
        // Half a width first, since the rock is placed by its middle.
        c += cut(rw / 2);
        place(*rock, c, 0);
        c += cut(0.8 * rw);
        auto counter = getAssetTextField(countText(group.count), cut(0.4 * rock->height()), 0xFFFFFF, "left");
        place(*counter, c, 0);
        row->addChild(counter);
        c += cut(group.lastGrowth * rw);
    }
    // Centres the row by the distance c has covered, so a length of 176 moves it 88 to the left.
    place(*row, -c / 2.0, -row->height() / 2);
    return row;
}

// Shows one ball and counter for each colour still asked for; the index in counts is the colour.
// With balls 40 wide, {0, 5, 3} puts colour 1 at 20 and colour 2 at 100, with their counters at 58
// and 138.
std::shared_ptr<rt::MovieClip> GetAssets::getRemainingRow(const std::vector<int>& counts) const {
    auto row = newClip();
    int shown = 0;
    for (size_t colour = 0; colour < counts.size(); ++colour) {
        if (counts[colour] <= 0) continue;
        auto ball = getTypeBall("Asset_Ball_Normal_", static_cast<int>(colour));
        const double bw = ball->width();
        // The place depends on how many balls are already shown, not on the colour, so skipped
        // colours leave no gap.
        place(*ball, 2.0 * shown * bw + bw / 2, 0);
        row->addChild(ball);
        auto counter =
            getAssetTextField(countText(counts[colour]), cut(0.4 * ball->height()), 0xFFFFFF, "center");
        place(*counter, ball->x() + 0.95 * bw, 0);
        row->addChild(counter);
        ++shown;
    }
    // The loop's ball width is out of scope here, so the diameter that getTypeBall scales to is
    // used. Two shown balls of 40 move the row 80 to the left.
    const double bw = DataResourcesPlaying::getInstance()->sizeBall();
    place(*row, shown > 0 ? -(shown * 2 * bw) / 2 : 0, 0);
    return row;
}

// Adds the picture and title of the level's goal. The goals are tested in a fixed order and the
// first one set wins, so a config with several shows just one; rocks1 and rocks2 matter for the
// jelly goal alone.
void GetAssets::addObjectiveContent(const std::shared_ptr<rt::MovieClip>& window,
                                    const Zyfo_MatchGamesLevelConfig& config, int rocks1, int rocks2) const {
    std::string key;
    if (config.winFinishSourmeter > 0) {
        key = LangKeys::GENERIC_LABEL_OBJECTIVE_SOURMETER;
        auto icon = getAsset("Asset_Objective_Sourmeter");
        // Half the window's width, measured before the icon joins it and before getWindowPlaying
        // scales the window.
        if (icon->width() > 0) scaleBy(*icon, window->width() / 2 / icon->width());
        place(*icon, 0, 0);
        window->addChild(icon);
    } else if (config.cantFruits > 0) {
        key = LangKeys::GENERIC_LABEL_OBJECTIVE_FRUITS;
        auto fruit = getTypeBall("Asset_Ball_Fruit_", 0);
        window->addChild(fruit);
        auto counter = getAssetTextField(countText(config.cantFruits), cut(0.7 * fruit->height()),
                                         0xFFFFFF, "center");
        place(*counter, 1.35 * fruit->width(), 0);
        window->addChild(counter);
    } else if (config.winGelatines) {
        key = LangKeys::GENERIC_LABEL_OBJECTIVE_GELATINES;
        window->addChild(getRocksRow(rocks1, rocks2));
    } else if (config.winBallsRemaining) {
        key = LangKeys::GENERIC_LABEL_OBJECTIVE_REMAINING;
        window->addChild(getRemainingRow(*config.winBallsRemaining));
    }
    // A missing title comes back as an empty clip, which the cast turns into null. With no goal
    // set, the title is cleared.
    auto title = std::dynamic_pointer_cast<rt::TextField>(getChild(window, "tfTitle"));
    if (title) Zyfo_FontTools::setTextInTextField(title, key.empty() ? "" : Zyfo_Language::getInstance()->getTextByKey(key));
}

// Builds a window that covers the board rectangle. An unknown kind gets the objective drawing, but
// the goal content is added just for the exact kind "objective" with a config.
std::shared_ptr<rt::MovieClip> GetAssets::getWindowPlaying(const std::string& kind,
                                                           const std::shared_ptr<const Zyfo_MatchGamesLevelConfig>& levelConfig,
                                                           int rocks1, int rocks2) const {
    const char* className = kind == "2Buttons"       ? "Asset_WindowTwoButtons"
                            : kind == "1Button"      ? "Asset_WindowOneButton"
                            : kind == "1ButtonSmall" ? "Asset_WindowOneButtonSmall"
                            : kind == "enterScore"   ? "Asset_WindowEnterScore"
                                                     : "Asset_WindowObjective";
    auto window = getAsset(className);
    // Added before the fit below, so that the content is scaled together with the window.
    if (kind == "objective" && levelConfig) addObjectiveContent(window, *levelConfig, rocks1, rocks2);

    const rt::Rectangle board = boardRectangle();
    const double bw = board.width, bh = board.height;
    // Fits the board's height first, then falls back to its width if the window is still too wide.
    scaleYFixed(window, cut(bh));
    if (window->width() > bw) scaleXFixed(window, cut(bw));
    auto sheet = getChild(window, "mcBgWindow");
    // The sheet is sized in the window's own units, so dividing by the scale makes it cover the
    // whole board: a board 400 wide and a window scale of 0.5 need a sheet of 800. Before the
    // first layout the board is empty and the scale 0, which would divide by zero.
    if (window->scaleX() != 0 && window->scaleY() != 0)
        stretch(*sheet, bw / window->scaleX(), bh / window->scaleY());
    return window;
}

// A kind other than "swap" gives the tap picture. It takes up at most 0.7 of the board's height
// and 0.8 of its width, with its proportions kept.
std::shared_ptr<rt::MovieClip> GetAssets::getWindowHelp(const std::string& kind) const {
    auto picture = getAsset(kind == "swap" ? "Asset_HelpSwapBalls" : "Asset_HelpTapToDropBall");
    const rt::Rectangle board = boardRectangle();
    const double bw = board.width, bh = board.height;
    scaleYFixed(picture, cut(0.7 * bh));
    if (picture->width() > 0.8 * bw) scaleXFixed(picture, cut(0.8 * bw));
    return picture;
}
