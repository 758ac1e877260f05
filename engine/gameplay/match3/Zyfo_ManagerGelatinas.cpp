/*
 * Keeps a count of jelly layers for each cell and shows it with one animated sprite per cell.
 * construct() turns the level's codes into the count grid, builds a sprite grid of the same size
 * and then hands itself to the board. Later, destroyBalls() lowers counts and switches art, while
 * the visibility checks play the art for the current count and read the board's cells to decide
 * whether the sprite shows. Win and amount questions are answered from the counts alone.
 */
#include "engine/gameplay/match3/Zyfo_ManagerGelatinas.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"

namespace {
// The _EMPTY codes count the same as their plain partners: GELATINA2 and GELATINA2_EMPTY both give
// 2. Codes that are not jelly give 0.
int layersOfCode(int code) {
    switch (code) {
        case Zyfo_MatrixDataTypes::GELATINA1:
        case Zyfo_MatrixDataTypes::GELATINA1_EMPTY:
            return 1;
        case Zyfo_MatrixDataTypes::GELATINA2:
        case Zyfo_MatrixDataTypes::GELATINA2_EMPTY:
            return 2;
        default:
            return 0;
    }
}

// A name's position in this list is the layer count it stands for: entry 0 is played when no layer
// is left, entry 2 for two layers.
const Zyfo_AnimationNames& jellyNames() { return Zyfo_SpecialBallsStringAnimations::getInstance()->typeGelatinas(); }
}  // namespace

Zyfo_ManagerGelatinas::Zyfo_ManagerGelatinas(std::shared_ptr<Zyfo_MatrixManager> matrixManager,
                                             Zyfo_MatrixCodes originalMatrix,
                                             std::shared_ptr<rt::DisplayObjectContainer> parent, int widthSlot,
                                             int heightSlot, std::optional<std::string> idSoundGelatina)
    : _matrixManager(std::move(matrixManager)),
      _originalMatrix(std::move(originalMatrix)),
      _parent(parent),
      _widthSlot(widthSlot),
      _heightSlot(heightSlot),
      _idSoundGelatina(std::move(idSoundGelatina)) {}

void Zyfo_ManagerGelatinas::construct() {
    Zyfo_GameObject::construct();
    _container = std::make_shared<rt::Sprite>();
    if (auto parent = _parent.lock()) parent->addChild(_container);
    // Must run before the sprites are made, since it sets the size and counts that
    // createImagesGelatinas() reads.
    createMatrix();
    createImagesGelatinas();
    if (_matrixManager) _matrixManager->setManagerGelatinas(sharedAs<Zyfo_ManagerGelatinas>());
}

void Zyfo_ManagerGelatinas::createMatrix() {
    _maxy = static_cast<int>(_originalMatrix.size());
    // The first row sets the width of the whole layer. The test keeps front() off an empty layout,
    // which gives a layer of 0 by 0.
    _maxx = _maxy > 0 ? static_cast<int>(_originalMatrix.front().size()) : 0;
    _matrix.assign(static_cast<size_t>(_maxy), std::vector<int>(static_cast<size_t>(_maxx), 0));
    for (int r = 0; r < _maxy; ++r) {
        const auto& codes = _originalMatrix[static_cast<size_t>(r)];
        // A row shorter than the first counts its missing codes as without jelly.
        for (int c = 0; c < _maxx && c < static_cast<int>(codes.size()); ++c)
            _matrix[static_cast<size_t>(r)][static_cast<size_t>(c)] = layersOfCode(codes[static_cast<size_t>(c)]);
    }
}

void Zyfo_ManagerGelatinas::createImagesGelatinas() {
    const auto names = jellyNames();
    _matrixGelatinas.assign(static_cast<size_t>(_maxy),
                            std::vector<std::shared_ptr<Zyfo_AnimatedSprite>>(static_cast<size_t>(_maxx)));
    for (int r = 0; r < _maxy; ++r) {
        for (int c = 0; c < _maxx; ++c) {
            auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
            if (names)
                for (const auto& name : *names)
                    sprite->addAnimationFromLibrary(name, Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS, name);
            // The sprite's position is the middle of its slot: column 2 with 45-pixel slots gives
            // 90 + 22.5 = 112.5.
            sprite->setX(c * _widthSlot + _widthSlot / 2.0);
            sprite->setY(r * _heightSlot + _heightSlot / 2.0);
            _container->addChild(sprite);
            // Stored before the check below, which finds the sprite through this grid and returns
            // early on null.
            _matrixGelatinas[static_cast<size_t>(r)][static_cast<size_t>(c)] = sprite;
            checkVisibilityGelatina(c, r);
        }
    }
}

// Does not check col and row; both callers test inside() first.
void Zyfo_ManagerGelatinas::playLayers(int col, int row, int n) {
    const auto& names = jellyNames();
    auto& sprite = _matrixGelatinas[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (!sprite || !names || n < 0 || n >= static_cast<int>(names->size())) return;
    sprite->playAnimation((*names)[static_cast<size_t>(n)], true);
}

void Zyfo_ManagerGelatinas::checkVisibilityGelatinaAllMatrix() {
    for (int r = 0; r < _maxy; ++r)
        for (int c = 0; c < _maxx; ++c) checkVisibilityGelatina(c, r);
}

void Zyfo_ManagerGelatinas::checkVisibilityGelatina(int col, int row) {
    if (!inside(row, col)) return;
    auto& sprite = _matrixGelatinas[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (!sprite) return;
    playLayers(col, row, _matrix[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    if (!_matrixManager) return;
    const auto* cell = Zyfo_MatrixCells::at(_matrixManager->getMatrix().get(), row, col);
    if (!cell) return;
    const auto& fill = _matrixManager->getOriginalMatrix();
    // Holes are looked up in the board's own layout, not in this layer's copy, so its bounds need
    // their own test.
    const bool holeCode = fill && row < static_cast<int>(fill->size()) &&
                          col < static_cast<int>((*fill)[static_cast<size_t>(row)].size()) &&
                          (*fill)[static_cast<size_t>(row)][static_cast<size_t>(col)] == Zyfo_MatrixDataTypes::HOLE;
    // Tested before emptiness, so a hole that also counts as empty stays hidden. A cell that is
    // not blocked, a hole, empty or a ball keeps the visibility it had.
    if (Zyfo_MatrixCells::isBloqued(cell) || holeCode) {
        sprite->setVisible(false);
    } else if (Zyfo_MatrixCells::isEmpty(cell)) {
        sprite->setVisible(true);
    } else if (const auto* ball = dynamic_cast<const Zyfo_Ball*>(cell)) {
        sprite->setVisible(!(ball->isFixedBrick() || ball->isLockedBall() || ball->isMovingBrick()));
    }
}

// The setting holds until the next visibility check of the cell, which decides again from the
// board's contents.
void Zyfo_ManagerGelatinas::setVisibilityGelatine(int col, int row, bool visible) {
    if (row <= 0 || !inside(row, col)) return;
    if (auto& sprite = _matrixGelatinas[static_cast<size_t>(row)][static_cast<size_t>(col)]) sprite->setVisible(visible);
}

void Zyfo_ManagerGelatinas::destroyBalls(const Zyfo_BallList& balls) {
    for (const auto& ball : balls) {
        if (!ball) continue;
        const int row = ball->gridy();
        const int col = ball->gridx();
        if (!inside(row, col)) continue;
        int& n = _matrix[static_cast<size_t>(row)][static_cast<size_t>(col)];
        // A count of 2 goes to 1 and plays entry 1, then to 0 and plays entry 0. A ball listed
        // twice takes two layers.
        if (n > 0) {
            --n;
            playLayers(col, row, n);
        }
    }
}

bool Zyfo_ManagerGelatinas::isComplete() const {
    for (const auto& row : _matrix)
        for (int n : row)
            if (n > 0) return false;
    // Also reached for a layout without jelly or without cells, so such a layer is complete from
    // the start.
    return true;
}

int Zyfo_ManagerGelatinas::getAmountOfGelatinesFromType(int layers) const {
    int count = 0;
    for (const auto& row : _matrix)
        for (int n : row)
            if (n == layers) ++count;
    return count;
}

int Zyfo_ManagerGelatinas::layersAt(int row, int col) const {
    return inside(row, col) ? _matrix[static_cast<size_t>(row)][static_cast<size_t>(col)] : -1;
}

std::shared_ptr<Zyfo_AnimatedSprite> Zyfo_ManagerGelatinas::spriteAt(int row, int col) const {
    // The second test covers the time between createMatrix(), which sets the size, and
    // createImagesGelatinas(), which fills the sprite grid.
    if (!inside(row, col) || static_cast<size_t>(row) >= _matrixGelatinas.size()) return nullptr;
    return _matrixGelatinas[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void Zyfo_ManagerGelatinas::destroy() {
    Zyfo_GameObject::destroy();
    for (int c = 0; c < _maxx; ++c)
        for (auto& row : _matrixGelatinas)
            if (auto& sprite = row[static_cast<size_t>(c)]) {
                sprite->destroy();
                // The null entry makes a later destroy() or playLayers() skip this cell. The
                // counts stay, so isComplete() still answers.
                sprite.reset();
            }
}
