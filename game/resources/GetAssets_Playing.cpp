// The play screen's layout: the board frame and its cell size, the tiles, the top band,
// the side gauges, the buttons and the goal box, stored in DataResourcesPlaying with a
// bitmap of the whole background.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/resources/ScreenParametersDevice.h"

namespace {

int cut(double v) { return Zyfo_NumberTools::toInt(v); }

std::shared_ptr<rt::Point> point(double x, double y) { return std::make_shared<rt::Point>(rt::Point{x, y}); }

void place(rt::DisplayObject& clip, double x, double y) {
    clip.setX(x);
    clip.setY(y);
}

void stretch(rt::DisplayObject& clip, double width, double height) {
    clip.setWidth(std::max(0.0, width));
    clip.setHeight(std::max(0.0, height));
}

// Where a marker child of box lies in the background's own space (the background is off
// the stage, at the origin, so these are screen pixels). A hidden box still answers.
std::shared_ptr<rt::Point> markerIn(const std::shared_ptr<rt::MovieClip>& background,
                                    const std::shared_ptr<rt::DisplayObject>& box, const std::string& name) {
    auto marker = GetAssets::getChild(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box), name);
    if (!marker->parent()) return point(box->x(), box->y());
    const rt::Point p = marker->matrixTo(background.get()).transformPoint({0, 0});
    return point(p.x, p.y);
}

// A drawing painted into a picture at one scale and one sub-pixel offset; the last one of
// each child of the background is kept.
struct PaintedPart {
    const void* definition = nullptr;
    double scaleX = 0, scaleY = 0, fractionX = 0, fractionY = 0;
    // The picture's top-left, in whole pixels from the drawing's position cut down.
    int offsetX = 0, offsetY = 0;
    std::shared_ptr<rt::BitmapData> picture;
};

std::map<std::string, PaintedPart>& paintedParts() {
    // Class-wide and never freed, like the engine's other run-wide lists.
    static auto* parts = new std::map<std::string, PaintedPart>();
    return *parts;
}

// Every layout of one screen size paints the same parts, so each visible child of the
// laid-out background is shown through a picture of it that is painted once per size
// and reused by the next layouts. The picture is painted on the background's own pixel
// grid and stands right above the hidden child.
void standInPictures(rt::MovieClip& background) {
    const std::vector<rt::DisplayObjectPtr> children = background.children();
    for (const auto& drawing : children) {
        if (!drawing->visible()) continue;
        auto* clip = dynamic_cast<rt::MovieClip*>(drawing.get());
        const void* definition = clip ? clip->definition().get() : nullptr;
        const double baseX = std::floor(drawing->x()), baseY = std::floor(drawing->y());
        const double fractionX = drawing->x() - baseX, fractionY = drawing->y() - baseY;
        PaintedPart& part = paintedParts()[drawing->name() + "|" + drawing->className()];
        if (!part.picture || part.definition != definition || part.scaleX != drawing->scaleX() ||
            part.scaleY != drawing->scaleY() || part.fractionX != fractionX || part.fractionY != fractionY) {
            const rt::Rectangle bounds = drawing->getBounds(&background);
            if (bounds.isEmpty()) continue;
            const double left = std::floor(bounds.x), top = std::floor(bounds.y);
            auto picture = rt::BitmapData::create(cut(std::ceil(bounds.right()) - left),
                                                  cut(std::ceil(bounds.bottom()) - top), true, 0);
            picture->draw(*drawing, drawing->matrix().then(rt::Matrix::translation(-left, -top)));
            part = {definition, drawing->scaleX(), drawing->scaleY(), fractionX, fractionY,
                    cut(left - baseX), cut(top - baseY), picture};
        }
        auto shown = rt::make<rt::Bitmap>(part.picture, false);
        place(*shown, baseX + part.offsetX, baseY + part.offsetY);
        shown->setAlpha(drawing->alpha());
        background.addChildAt(shown, background.getChildIndex(drawing.get()) + 1);
        drawing->setVisible(false);
    }
}

}  // namespace

void GetAssets::proccessPlayingAssets(const std::shared_ptr<const Zyfo_MatchGamesLevelConfig>& levelConfig) const {
    auto background = layoutPlayingBackground(levelConfig);
    standInPictures(*background);
    DataResourcesPlaying::getInstance()->movieClip(getMcBitmap(background));
}

std::shared_ptr<rt::MovieClip> GetAssets::layoutPlayingBackground(
    const std::shared_ptr<const Zyfo_MatchGamesLevelConfig>& levelConfig) const {
    const double W = stageWidth(), H = stageHeight();
    auto* record = DataResourcesPlaying::getInstance();
    auto bg = getAsset("Asset_Background_Playing");
    auto child = [&bg](const std::string& name) { return getChild(bg, name); };

    // Decorations.
    stretch(*child("mcBgPlaying"), W, H);
    auto line = child("mcLine");
    scaleXPercStage(line, 0.9);
    place(*line, W - line->width(), H);
    const struct {
        const char* name;
        double heightPerc, x, y;
    } decorations[] = {{"mcMiscMenu", 0.3, W, 0},
                       {"mcMiscMenuDots", 0.4, W, H},
                       {"mcMiscCirclesLeft", 0.7, 0, 0.5 * H},
                       {"mcMiscCirclesRight", 0.7, W, 0.6 * H},
                       {"mcMiscCirclesCenter", 0.9, 0.5 * W, 0.4 * H}};
    for (const auto& d : decorations) {
        auto clip = child(d.name);
        scaleYPercStage(clip, d.heightPerc);
        place(*clip, d.x, d.y);
    }
    for (const auto& [name, x] : {std::pair{"mcArrowsLeft", 0.0}, std::pair{"mcArrowsRight", W}}) {
        auto arrows = child(name);
        scaleXPercStage(arrows, 0.4);
        place(*arrows, x, H - arrows->height());
    }

    // Board frame, cell and board rectangle. The cell counts the spawn strip as a ninth
    // row, and is at least one pixel on any screen.
    auto frame = child("mcBgGrid2");
    scaleXPercStage(frame, 0.8);
    if (frame->height() > 0.65 * H) scaleYPercStage(frame, 0.65);
    const int c = std::max(1, std::min(cut(frame->width() / ScreenParametersDevice::MAX_GRID_X),
                                       cut(frame->height() / (ScreenParametersDevice::MAX_GRID_Y + 1))));
    const int m = cut(0.4 * c);
    const double bw = ScreenParametersDevice::MAX_GRID_X * c + m;
    const double bh = (ScreenParametersDevice::MAX_GRID_Y + 1) * c + m;
    const double x = 0.5 * W - bw / 2, y = 0.5 * H - bh / 2;
    stretch(*frame, bw, bh);
    place(*frame, x, y);

    record->gizmoGrillaLeftUp(point(x, y));
    record->gizmoGrillaRightDown(point(x + bw, y + bh));
    record->sizeGrid(c);
    record->sizeBall(cut(0.75 * c));
    record->initGridX(cut(x + m / 2.0));
    record->initGridY(cut(y + m / 2.0 + c));
    record->gizmoMovingBall(point(record->initGridX(), y + (record->initGridY() - y) / 2));

    // Tiles, above every child of the background; the pattern repeats every 6 columns
    // and 4 rows.
    for (int i = 0; i < ScreenParametersDevice::MAX_GRID_X; ++i)
        for (int j = 0; j < ScreenParametersDevice::MAX_GRID_Y; ++j) {
            auto tile = getAsset("Asset_PlayingBlock_" + std::to_string(i % 6) + "_" + std::to_string(j % 4));
            stretch(*tile, c - 0.1 * c, c - 0.1 * c);
            place(*tile, record->initGridX() + i * c + c / 2.0, record->initGridY() + j * c + c / 2.0);
            bg->addChild(tile);
        }

    // Outer frame and spawn strip.
    const int fr = cut(0.05 * bh);
    auto outer = child("mcBgGrid");
    stretch(*outer, bw + 2 * fr, bh + 2 * fr);
    place(*outer, x - fr, y - fr);
    auto strip = child("mcBgGrid3");
    stretch(*strip, bw, record->initGridY() - y);
    place(*strip, x, y);

    // Top band: next-ball box, product logo, score panel.
    const int yT = cut((y - fr) / 2);
    auto box = child("mcContainerMovingBalls");
    scaleYFixed(box, cut((bh + 2 * fr) / 9));
    place(*box, x - fr, yT);
    record->gizmoNextBall(markerIn(bg, box, MC_GIZMO_NEXT_BALL));
    child("mcLogoTelvari")->setVisible(false);
    auto logo = child("mcLogoGlimmora");
    scaleYFixed(logo, cut(box->height()));
    place(*logo, x + bw + fr - logo->width() / 2, yT);
    const int sw = cut(std::max(box->width(), logo->width()));
    auto panel = child("mcScorePanel");
    stretch(*panel, 0.85 * (bw + 2 * fr - 2 * sw), box->height());
    place(*panel, 0.5 * W, yT);
    record->fontSizeTextInterfaz(cut(0.5 * panel->height()));

    // Side bars and their gauges.
    auto railLeft = child("mcLineAddRow");
    stretch(*railLeft, std::min(0.25 * x, box->height() / 2), H);
    place(*railLeft, (x - fr) * 0.5, 0);
    auto gaugeLeft = child("mcContainerAddRow");
    stretch(*gaugeLeft, 2 * railLeft->width(), bh + 2 * fr);
    place(*gaugeLeft, railLeft->x(), y + bh / 2);
    record->gizmoAddRowLeftUp(markerIn(bg, gaugeLeft, MC_GIZMO_SOURMETER_LEFT_UP));
    record->gizmoAddRowRightDown(markerIn(bg, gaugeLeft, MC_GIZMO_SOURMETER_RIGHT_DOWN));
    auto railRight = child("mcLineSourmeter");
    stretch(*railRight, railLeft->width(), H);
    place(*railRight, W - (x - fr) * 0.5, 0);
    auto gaugeRight = child("mcContainerSourmeter");
    stretch(*gaugeRight, gaugeLeft->width(), gaugeLeft->height());
    place(*gaugeRight, railRight->x(), gaugeLeft->y());
    record->gizmoSourmeterLeftUp(markerIn(bg, gaugeRight, MC_GIZMO_SOURMETER_LEFT_UP));
    record->gizmoSourmeterRightDown(markerIn(bg, gaugeRight, MC_GIZMO_SOURMETER_RIGHT_DOWN));

    // Text anchors, time bar and buttons: pause on the left gauge, mute on the right.
    const int a = cut(0.05 * panel->width());
    record->gizmoTextLevel(point(panel->x() + panel->width() / 2 - a, panel->y()));
    record->gizmoTextScore(point(panel->x() - panel->width() / 2 + a, panel->y()));
    record->gizmoTimeBarLeftUp(point(x - fr, y + bh + fr));
    record->gizmoTimeBarRightDown(point(x + bw + fr, y + bh + fr + 0.3 * c));
    record->ratioButtonMuteAndPause(2 * c);
    const int yB = cut(record->gizmoNextBall()->y);
    record->gizmoButtonMute(point(cut(gaugeRight->x()), yB));
    record->gizmoButtonPause(point(cut(gaugeLeft->x()), yB));

    // Goal containers: the first matching goal decides what shows.
    auto fruit = child("mcContainerFruit");
    auto remaining = child("mcContainerRemaining");
    if (levelConfig) {
        const auto& level = *levelConfig;
        const bool sourmeter = level.winFinishSourmeter > 0;
        const bool fruits = !sourmeter && level.cantFruits > 0;
        const bool rocks = !sourmeter && !fruits && level.winGelatines;
        const bool balls = !sourmeter && !fruits && !rocks && level.winBallsRemaining.has_value();
        if (sourmeter || fruits || rocks || balls) {
            fruit->setVisible(fruits || rocks);
            remaining->setVisible(balls);
            gaugeRight->setVisible(sourmeter);
        }
        if (fruits) fruit->setHeight(2.5 * c);
        if (rocks) fruit->setHeight(6.0 * c);
        if (balls) remaining->setHeight(8.0 * c);
    }
    for (const auto& goal : {fruit, remaining}) {
        goal->setWidth(std::max(0.0, (x - fr) * 0.8));
        place(*goal, W - (x - fr) * 0.5, 0.5 * H);
    }
    // The goal box follows the remaining-balls goal alone.
    const auto& goalBox = levelConfig && levelConfig->winBallsRemaining ? remaining : fruit;
    const double gw = goalBox->width(), gh = goalBox->height();
    record->gizmoFruitContainerLeftUp(point(goalBox->x() - gw / 2, goalBox->y() - gh / 2));
    record->gizmoFruitContainerRightDown(point(goalBox->x() + gw / 2, goalBox->y() + gh / 2));
    return bg;
}
