/*
 * Turns clips of the art library into the pictures, backdrop and sounds of the demo board. Ball
 * pictures are scaled to one size and stored in the animation library under the shared animation
 * names, from which the board's sprites later take them, so registration has to come before the
 * first ball is built. The backdrop is assembled from scaled clips and then flattened into a
 * single bitmap.
 */
#include "game/demo/DemoArt.h"

#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "platform/library.h"
#include "platform/sound.h"

namespace demo {

namespace {

// More than the five COLOURS the demo level asks for, so its colour indices 0 to 4 all have
// pictures.
constexpr int ART_COLOURS = 7;

// The class prefix + index, fitted to the ball size.
std::shared_ptr<rt::MovieClip> ballPicture(const std::string& prefix, int index) {
    auto clip = rt::ArtLibrary::main()->createClip(prefix + std::to_string(index));
    if (!clip) return nullptr;
    const rt::Rectangle b = clip->getBounds(clip.get());
    // A clip without width keeps its scale, which avoids a division by zero. Both axes use the
    // width, so proportions hold: a clip 68 wide and 80 high gets 0.5 and becomes 34 by 40.
    if (b.width > 0) {
        clip->setScaleX(BALL / b.width);
        clip->setScaleY(BALL / b.width);
    }
    return clip;
}

// A plain ball with the rope on top, in a clip of its own.
std::shared_ptr<rt::MovieClip> lockedPicture(int index) {
    auto ball = ballPicture("Asset_Ball_Normal_", index);
    auto rope = rt::ArtLibrary::main()->createClip("Asset_Rope");
    // Without a rope the plain ball stands in for the locked one; without a ball the result is
    // null.
    if (!ball || !rope) return ball;
    auto holder = std::make_shared<rt::MovieClip>();
    holder->addChild(ball);
    const rt::Rectangle b = rope->getBounds(rope.get());
    if (b.width > 0) {
        // 0.9 * 46 makes the rope 41.4 wide, a little wider than the 34 of the ball it ties.
        rope->setScaleX(0.9 * CELL / b.width);
        rope->setScaleY(0.9 * CELL / b.width);
    }
    holder->addChild(rope);
    return holder;
}

}  // namespace

void registerBallAnimations() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a picture that fails to load is not tried again by a later
    // call.
    done = true;
    auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
    // Has to run before the loop, which indexes the name tables from 0 to 6.
    names->initColorBallsAnimations(ART_COLOURS);
    auto* library = Zyfo_AnimationLibrary::getInstance();
    const std::string& package = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;
    for (int i = 0; i < ART_COLOURS; ++i) {
        const auto at = static_cast<size_t>(i);
        library->addAnimationToKey(package, ballPicture("Asset_Ball_Normal_", i), (*names->typeNormalBalls())[at]);
        library->addAnimationToKey(package, lockedPicture(i), (*names->typeLockedBalls())[at]);
        library->addAnimationToKey(package, ballPicture("Asset_Ball_X4_", i), (*names->typeBonus1Balls())[at]);
        library->addAnimationToKey(package, ballPicture("Asset_Ball_X6_", i), (*names->typeBonus2Balls())[at]);
        library->addAnimationToKey(package, ballPicture("Asset_Ball_Star_", i),
                                   (*names->typeSpecialColorBallsDestroySameColor())[at]);
        library->addAnimationToKey(package, ballPicture("Asset_Ball_Tempo_", i), (*names->typeTempoBalls())[at]);
    }
    const std::pair<const std::string*, const char*> singles[] = {
        {&Zyfo_SpecialBallsStringAnimations::FRUITS, "Asset_Ball_Fruit_"},
        {&Zyfo_SpecialBallsStringAnimations::BOMB_DESTROY, "Asset_Ball_Bomb_"},
        {&Zyfo_SpecialBallsStringAnimations::DOWN_DESTROY, "Asset_Ball_Down_"},
        {&Zyfo_SpecialBallsStringAnimations::SIDE_BALL, "Asset_Ball_Side_"},
        {&Zyfo_SpecialBallsStringAnimations::BRICK_ANIMATION, "Asset_Ball_MovingBrick_"},
        {&Zyfo_SpecialBallsStringAnimations::FIXED_BRICK, "Asset_Ball_FixedBrick_"},
    };
    // These kinds have no colour variants, so only the picture with index 0 is registered for
    // each.
    for (const auto& [name, prefix] : singles) library->addAnimationToKey(package, ballPicture(prefix, 0), *name);
}

void registerSounds() {
    static bool done = false;
    if (done) return;
    done = true;
    auto* sound = Zyfo_SoundManager::getInstance();
    // A sound the library lacks is left out of the sound manager, and the loop goes on to the next
    // key.
    for (const auto& key : {SOUND_MUSIC, SOUND_EXPLODE})
        if (auto s = rt::Sound::fromLibrary(key)) sound->addSound(key, s);
}

std::shared_ptr<rt::MovieClip> placeClip(const std::string& cls, double x, double y, double w, double h) {
    auto clip = rt::ArtLibrary::main()->createClip(cls);
    if (!clip) return nullptr;
    const rt::Rectangle b = clip->getBounds(clip.get());
    // Width wins when both sizes are given, and height is used only if the width is not usable;
    // with neither, the scale is 1. A clip 52 high placed with h = 26 and no width gets 0.5 on
    // both axes.
    const double s = w > 0 && b.width > 0 ? w / b.width : h > 0 && b.height > 0 ? h / b.height : 1;
    clip->setScaleX(s);
    clip->setScaleY(s);
    clip->setX(x);
    clip->setY(y);
    return clip;
}

std::shared_ptr<rt::Sprite> makePlayingBackdrop() {
    auto art = std::make_shared<rt::Sprite>();
    if (auto bg = placeClip("Asset_Background_Playing", 0, 0)) {
        // The demo has no next ball to show.
        if (auto box = bg->getChildByName("mcContainerMovingBalls")) box->setVisible(false);
        art->addChild(bg);
    }
    // COLS - 2 and ROWS - FIRST_FIELD_ROW - 1 give 15 columns by 8 rows, the field without its
    // frame. Here col 0 and row 0 stand for board column 1 and row 3.
    for (int col = 0; col < COLS - 2; ++col)
        for (int row = 0; row < ROWS - FIRST_FIELD_ROW - 1; ++row) {
            // The tile art repeats every 6 columns and 4 rows. For col 7 and row 5 the class ends
            // in 1_1 and the tile sits at (480, 412), the middle of its cell.
            const std::string cls = "Asset_PlayingBlock_" + std::to_string(col % 6) + "_" + std::to_string(row % 4);
            if (auto tile = placeClip(cls, FIELD_X + col * CELL + CELL / 2.0, FIELD_Y + row * CELL + CELL / 2.0,
                                      0.9 * CELL))
                art->addChild(tile);
        }
    // One picture instead of a hundred vector pieces on every frame.
    auto picture = rt::BitmapData::create(960, 640, false, 0xFF000000);
    // The drawing is a snapshot: art is dropped on return, so anything to be hidden or changed
    // must be done before this line.
    picture->draw(*art);
    auto backdrop = std::make_shared<rt::Sprite>();
    backdrop->addChild(std::make_shared<rt::Bitmap>(picture, true));
    return backdrop;
}

}  // namespace demo
