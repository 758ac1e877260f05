// The jelly layer of a level: a layer count (0, 1 or 2) per cell of the board, taken from
// the level's cell codes, and one animated sprite per cell that plays the jelly art for
// its count. A sprite is hidden where the board shows something that covers the cell
// (border, hole, brick, locked ball). Each destroyed ball takes one layer off its cell.
//
// Build with zyfo::make<Zyfo_ManagerGelatinas>(board, codes, parent, w, h) after the board
// has been filled; it sets itself as the board's jelly layer. Its container goes into
// parent and stays there after destroy (the owner's level containers leave the stage
// with the level).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/sprite/Zyfo_AnimatedSprite.h"
#include "engine/display/sprite/Zyfo_GameObject.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

class Zyfo_ManagerGelatinas : public Zyfo_GameObject {
public:
    Zyfo_ManagerGelatinas(std::shared_ptr<Zyfo_MatrixManager> matrixManager, Zyfo_MatrixCodes originalMatrix,
                          std::shared_ptr<rt::DisplayObjectContainer> parent, int widthSlot, int heightSlot,
                          std::optional<std::string> idSoundGelatina = std::nullopt);

    // Builds the container, the counts and the sprites, and links itself to the board.
    void construct() override;

    // Refreshes every cell, rows top down, each row left to right.
    void checkVisibilityGelatinaAllMatrix();
    // Shows or hides one cell's sprite; row 0 and cells outside the layer are ignored.
    void setVisibilityGelatine(int col, int row, bool visible);
    // One layer off the cell of each ball (its gridy and gridx), down to 0.
    void destroyBalls(const Zyfo_BallList& balls);
    // No cell has a layer left.
    bool isComplete() const;
    // Number of cells with exactly that many layers left.
    int getAmountOfGelatinesFromType(int layers) const;

    // The game object's teardown, then every sprite is destroyed. Safe to call again.
    void destroy() override;

    // For reading: layers left in cell (row, col), -1 outside; the cell's sprite or null;
    // the container of the sprites.
    int layersAt(int row, int col) const;
    std::shared_ptr<Zyfo_AnimatedSprite> spriteAt(int row, int col) const;
    const std::shared_ptr<rt::Sprite>& container() const { return _container; }
    const std::optional<std::string>& idSoundGelatina() const { return _idSoundGelatina; }

protected:
    // Layer counts from the codes.
    void createMatrix();
    // One sprite per cell.
    void createImagesGelatinas();

private:
    void checkVisibilityGelatina(int col, int row);
    // Plays the art for n layers on the cell's sprite; a count without a name is not
    // played.
    void playLayers(int col, int row, int n);
    bool inside(int row, int col) const { return row >= 0 && row < _maxy && col >= 0 && col < _maxx; }

    std::shared_ptr<Zyfo_MatrixManager> _matrixManager;
    Zyfo_MatrixCodes _originalMatrix;
    std::weak_ptr<rt::DisplayObjectContainer> _parent;
    int _widthSlot;
    int _heightSlot;
    std::optional<std::string> _idSoundGelatina;
    std::vector<std::vector<int>> _matrix;
    std::vector<std::vector<std::shared_ptr<Zyfo_AnimatedSprite>>> _matrixGelatinas;
    int _maxx = 0;
    int _maxy = 0;
    std::shared_ptr<rt::Sprite> _container;
};
