// The play screen's geometry: every size and anchor of the laid-out playing background,
// and a bitmap of it. Filled by the asset factory's playing layout, which replaces every
// field, points as new objects; until the first layout the points are null and the
// numbers 0.
#pragma once
#include <memory>
#include <utility>

#include "engine/core/Zyfo_Singleton.h"
#include "platform/display.h"

class DataResourcesPlaying {
public:
    explicit DataResourcesPlaying(Zyfo_SingletonToken<DataResourcesPlaying>) {}

    static DataResourcesPlaying* getInstance();

    // Bitmap copy of the laid-out playing background.
    const std::shared_ptr<rt::MovieClip>& movieClip() const { return _movieClip; }
    void movieClip(std::shared_ptr<rt::MovieClip> v) { _movieClip = std::move(v); }
    // Top-left corner of the board rectangle (spawn strip and 8 rows with their margin).
    const std::shared_ptr<rt::Point>& gizmoGrillaLeftUp() const { return _gizmoGrillaLeftUp; }
    void gizmoGrillaLeftUp(std::shared_ptr<rt::Point> v) { _gizmoGrillaLeftUp = std::move(v); }
    // Bottom-right corner of the board rectangle.
    const std::shared_ptr<rt::Point>& gizmoGrillaRightDown() const { return _gizmoGrillaRightDown; }
    void gizmoGrillaRightDown(std::shared_ptr<rt::Point> v) { _gizmoGrillaRightDown = std::move(v); }
    // Screen position of the next-ball marker.
    const std::shared_ptr<rt::Point>& gizmoNextBall() const { return _gizmoNextBall; }
    void gizmoNextBall(std::shared_ptr<rt::Point> v) { _gizmoNextBall = std::move(v); }
    // A point on the middle line of the spawn strip (only y is used).
    const std::shared_ptr<rt::Point>& gizmoMovingBall() const { return _gizmoMovingBall; }
    void gizmoMovingBall(std::shared_ptr<rt::Point> v) { _gizmoMovingBall = std::move(v); }
    // The goal-bar box inside the right gauge.
    const std::shared_ptr<rt::Point>& gizmoSourmeterLeftUp() const { return _gizmoSourmeterLeftUp; }
    void gizmoSourmeterLeftUp(std::shared_ptr<rt::Point> v) { _gizmoSourmeterLeftUp = std::move(v); }
    const std::shared_ptr<rt::Point>& gizmoSourmeterRightDown() const { return _gizmoSourmeterRightDown; }
    void gizmoSourmeterRightDown(std::shared_ptr<rt::Point> v) { _gizmoSourmeterRightDown = std::move(v); }
    // The add-row box inside the left gauge.
    const std::shared_ptr<rt::Point>& gizmoAddRowLeftUp() const { return _gizmoAddRowLeftUp; }
    void gizmoAddRowLeftUp(std::shared_ptr<rt::Point> v) { _gizmoAddRowLeftUp = std::move(v); }
    const std::shared_ptr<rt::Point>& gizmoAddRowRightDown() const { return _gizmoAddRowRightDown; }
    void gizmoAddRowRightDown(std::shared_ptr<rt::Point> v) { _gizmoAddRowRightDown = std::move(v); }
    // The slow-mode bar box under the board.
    const std::shared_ptr<rt::Point>& gizmoTimeBarLeftUp() const { return _gizmoTimeBarLeftUp; }
    void gizmoTimeBarLeftUp(std::shared_ptr<rt::Point> v) { _gizmoTimeBarLeftUp = std::move(v); }
    const std::shared_ptr<rt::Point>& gizmoTimeBarRightDown() const { return _gizmoTimeBarRightDown; }
    void gizmoTimeBarRightDown(std::shared_ptr<rt::Point> v) { _gizmoTimeBarRightDown = std::move(v); }
    // Positions of the mute and pause buttons.
    const std::shared_ptr<rt::Point>& gizmoButtonMute() const { return _gizmoButtonMute; }
    void gizmoButtonMute(std::shared_ptr<rt::Point> v) { _gizmoButtonMute = std::move(v); }
    const std::shared_ptr<rt::Point>& gizmoButtonPause() const { return _gizmoButtonPause; }
    void gizmoButtonPause(std::shared_ptr<rt::Point> v) { _gizmoButtonPause = std::move(v); }
    // Side of both buttons.
    int ratioButtonMuteAndPause() const { return _ratioButtonMuteAndPause; }
    void ratioButtonMuteAndPause(int v) { _ratioButtonMuteAndPause = v; }
    // Height of the score and level texts.
    int fontSizeTextInterfaz() const { return _fontSizeTextInterfaz; }
    void fontSizeTextInterfaz(int v) { _fontSizeTextInterfaz = v; }
    // Anchors of the left-aligned score text and the right-aligned level text.
    const std::shared_ptr<rt::Point>& gizmoTextScore() const { return _gizmoTextScore; }
    void gizmoTextScore(std::shared_ptr<rt::Point> v) { _gizmoTextScore = std::move(v); }
    const std::shared_ptr<rt::Point>& gizmoTextLevel() const { return _gizmoTextLevel; }
    void gizmoTextLevel(std::shared_ptr<rt::Point> v) { _gizmoTextLevel = std::move(v); }
    // The goal box at the right.
    const std::shared_ptr<rt::Point>& gizmoFruitContainerLeftUp() const { return _gizmoFruitContainerLeftUp; }
    void gizmoFruitContainerLeftUp(std::shared_ptr<rt::Point> v) { _gizmoFruitContainerLeftUp = std::move(v); }
    const std::shared_ptr<rt::Point>& gizmoFruitContainerRightDown() const { return _gizmoFruitContainerRightDown; }
    void gizmoFruitContainerRightDown(std::shared_ptr<rt::Point> v) { _gizmoFruitContainerRightDown = std::move(v); }
    // Side of one cell in pixels.
    int sizeGrid() const { return _sizeGrid; }
    void sizeGrid(int v) { _sizeGrid = v; }
    // X of the left edge of the first board column (board-matrix column 1).
    int initGridX() const { return _initGridX; }
    void initGridX(int v) { _initGridX = v; }
    // Y of the top edge of the first board row (board-matrix row 3).
    int initGridY() const { return _initGridY; }
    void initGridY(int v) { _initGridY = v; }
    // Shown diameter of a ball.
    int sizeBall() const { return _sizeBall; }
    void sizeBall(int v) { _sizeBall = v; }

    // Height of the goal counters.
    int heightTexts() const;

private:
    std::shared_ptr<rt::MovieClip> _movieClip;
    std::shared_ptr<rt::Point> _gizmoGrillaLeftUp;
    std::shared_ptr<rt::Point> _gizmoGrillaRightDown;
    std::shared_ptr<rt::Point> _gizmoNextBall;
    std::shared_ptr<rt::Point> _gizmoMovingBall;
    std::shared_ptr<rt::Point> _gizmoSourmeterLeftUp;
    std::shared_ptr<rt::Point> _gizmoSourmeterRightDown;
    std::shared_ptr<rt::Point> _gizmoAddRowLeftUp;
    std::shared_ptr<rt::Point> _gizmoAddRowRightDown;
    std::shared_ptr<rt::Point> _gizmoTimeBarLeftUp;
    std::shared_ptr<rt::Point> _gizmoTimeBarRightDown;
    std::shared_ptr<rt::Point> _gizmoButtonMute;
    std::shared_ptr<rt::Point> _gizmoButtonPause;
    int _ratioButtonMuteAndPause = 0;
    int _fontSizeTextInterfaz = 0;
    std::shared_ptr<rt::Point> _gizmoTextScore;
    std::shared_ptr<rt::Point> _gizmoTextLevel;
    std::shared_ptr<rt::Point> _gizmoFruitContainerLeftUp;
    std::shared_ptr<rt::Point> _gizmoFruitContainerRightDown;
    int _sizeGrid = 0;
    int _initGridX = 0;
    int _initGridY = 0;
    int _sizeBall = 0;
};
