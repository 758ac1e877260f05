// Shared by the frame-step tests: a level record of an empty board built from a letter
// drawing of the field, a catalogue that answers it, and pieces placed on a live board
// from letter rows.
//
//   auto m = makeLevel<StepManager>(OneLevel(recordOf()), 5);
//   startPlay(*m);
//   place(*m, {"0..............",     // rows end at the bottom field row (10),
//              ".aa............"});   // columns 1 to 15
//   settle(*m);                       // steps until no board ball moves
//
// Letters: '.' empty, '0'-'6' colour ball, 'a'-'g' locked ball of colour 0-6, 'A'-'G'
// star of colour 0-6, 'Q' x4, 'R' x6 and 'T' time ball of colour 0 ('q', 'r', 't' of
// colour 1), 'X' fixed brick, 'M' moving brick, '@' fruit, '*' bomb, 'v' down ball, '='
// side ball.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/gamePlay/StatesPlaying.h"
#include "tests/engine/matchLibrary/board_builder.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace steptest {

// The playing manager with its protected parts in reach of the tests.
class StepManager : public AbstractMainManager {
public:
    using AbstractMainManager::AbstractMainManager;
    void requestDrop() { _flagMouseDown = true; }
    void finishAddRowBar() { callbackFinishAddRowBar(); }
    void setStateLoop(int s) { _stateLoop = s; }
};

// A catalogue of one record, answered for every level index.
class OneLevel : public AbstractLevel {
public:
    explicit OneLevel(RecordPtr record) : _record(std::move(record)) {}
    int getCantLevels() const override { return 40; }
    RecordPtr getDataLevel(int) override { return _record; }

private:
    RecordPtr _record;
};

// A 12 x 17 code board: walls round, the field from rows (bottom-aligned, 15 codes each
// as characters: '.' 0, '-' one jelly layer, '=' two jelly layers); empty elsewhere.
inline Zyfo_MatrixCodes codesOf(const std::vector<std::string>& rows = {}) {
    Zyfo_MatrixCodes codes(12, std::vector<int>(17, 0));
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 17; ++c)
            if (r == 0 || r == 11 || c == 0 || c == 16) codes[r][c] = 1;
    const int first = 11 - static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size() && c < 15; ++c) {
            const char ch = rows[i][c];
            codes[first + i][c + 1] = ch == '-' ? 9 : ch == '=' ? 10 : 0;
        }
    return codes;
}

// A Classic record of an empty board and plain balls only, no bars, a slow pair, and a
// sourmeter goal far away; tests change what they need.
inline AbstractLevel::RecordPtr recordOf(const std::vector<std::string>& jellyRows = {}) {
    auto r = LevelsClassic().getDataLevel(5);
    r->matrixInt = codesOf(jellyRows);
    r->percBallNormal = 100;
    r->percBallX4 = r->percBallX6 = r->percBallSameColor = r->percBallTempo = 0;
    r->percBallBomb = r->percBallExplodeDown = r->percBallSide = 0;
    r->addRowFramesStart = 0;
    r->timeSlowDown = 0;
    r->winFinishSourmeter = 1000;
    r->winBallsRemaining.reset();
    r->winGelatines = !jellyRows.empty();
    r->cantFruits = 0;
    r->cantColors = 7;
    r->velx = 2;
    r->vely = 6;
    return r;
}

// Gives a pool ball a kind by letter: the board letters, and 'Q'/'q' x4, 'R'/'r' x6 and
// 'T'/'t' time balls of colour 0 (upper case) or 1 (lower case); false for an unknown letter.
inline bool makeKind(const std::shared_ptr<Zyfo_Ball>& ball, char ch, int colours) {
    auto* t = Zyfo_SpecialBallsStringAnimations::getInstance();
    auto colourKind = [&](auto kind, int colour) {
        kind->_color = colour;
        ball->setTypeBall(kind);
    };
    if (ch == 'Q' || ch == 'q' || ch == 'R' || ch == 'r') {
        const bool x4 = ch == 'Q' || ch == 'q';
        colourKind(zyfo::make<Zyfo_TypeBonusBall>(ball, x4 ? t->typeBonus1Balls() : t->typeBonus2Balls(), false,
                                                  colours, x4 ? 4 : 6),
                   ch == 'Q' || ch == 'R' ? 0 : 1);
    } else if (ch == 'T' || ch == 't') {
        colourKind(zyfo::make<Zyfo_TypeTimeBall>(ball, t->typeTempoBalls(), false, colours), ch == 'T' ? 0 : 1);
    } else {
        return makeBoardKind(ball, ch);
    }
    return true;
}

// Takes every ball off the board (back to the pool) and puts pieces from letter rows,
// bottom-aligned on row 10, columns 1 to 15. The rows may be shorter than 15.
inline void place(AbstractMainManager& m, const std::vector<std::string>& rows) {
    const auto& board = m.matrixManager();
    const auto inPlay = board->ballsInMatrix();
    for (const auto& ball : inPlay) board->removeBallFromMatrix(ball);
    const int first = board->maxy() - 1 - static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size(); ++c) {
            const char ch = rows[i][c];
            if (ch == '.') continue;
            const int row = first + static_cast<int>(i);
            const int col = static_cast<int>(c) + 1;
            auto ball = board->getFreeBall();
            ASSERT_TRUE(ball) << "pool ran out";
            ball->setGridx(col);
            ball->setGridy(row);
            ball->refreshCoordinatesFromGridXY();
            board->addBallToMatrix(ball, row, col);
            ASSERT_TRUE(makeKind(ball, ch, m.levelConfig()->cantColors)) << "letter " << ch;
        }
}

// The piece in field row r (1 to 10) and column c (1 to 15), or null.
inline std::shared_ptr<Zyfo_Ball> at(const AbstractMainManager& m, int r, int c) {
    auto* cell = Zyfo_MatrixCells::at(m.matrixManager()->getMatrix().get(), r, c);
    auto* ball = dynamic_cast<Zyfo_Ball*>(cell);
    return ball ? ball->sharedAs<Zyfo_Ball>() : nullptr;
}

}  // namespace steptest
