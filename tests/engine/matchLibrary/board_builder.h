// Test helpers for the ball board: boards drawn in ASCII, a ball that holds every ball
// animation (as the game's ball does), and replaceable random sources.
//
//   SeededRandom rnd(7);
//   auto tb = BoardBuilder().colors(4).build(R"(
//       #######
//       #.....#
//       #.1...#
//       #.0a..#
//       #######
//   )");
//   tb.at(3, 2)->getColor();           // 0
//   EXPECT_EQ(tb.render(), R"(...)");   // the board drawn back in the same legend
//
// A drawing is framed by '#' (the blocked border, rows 0 and maxy-1, columns 0 and
// maxx-1); its size is the board's size. Leading indentation and blank lines are
// ignored. Inside the frame:
//
//   .        empty cell                     o        hole (the level code HOLE)
//   0 to 6   colour ball of that colour     a to g   locked ball of colour 0 to 6
//   A to G   star ball of colour 0 to 6     X        fixed brick
//   M        moving brick                   @        fruit
//   *        bomb                           v        down ball
//   =        side ball
//
// render() also draws the brick marker of object-matrix designs, as K.
// define(ch, fn) adds a character of one's own: the cell gets a plain colour ball of
// colour 0 and fn(ball) then makes it what it should be. render() draws a ball with the
// custom character whose ball got the same kind class over the same name list, before
// the built-in legend (a custom character carries no colour).
//
// Balls are placed in reading order (top to bottom, left to right), so the order of
// the board's balls in play, and of the pool, follows the drawing.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBombBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroyDownBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroySameColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeFixedBrick.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeFruit.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeLockedBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeMovingBrick.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSideBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "platform/runtime.h"

// ---------------------------------------------------------------------------------------
// Random sources. Each installs itself for its lifetime; when it goes, the source that
// was installed before it comes back (the default generator after the last one). So a
// fixture can hold a seeded source for the whole test and a case can script a few draws
// inside it.

class RandomOverride {
public:
    RandomOverride(const RandomOverride&) = delete;
    RandomOverride& operator=(const RandomOverride&) = delete;

protected:
    RandomOverride() = default;
    ~RandomOverride() {
        auto& s = stack();
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        if (s.empty())
            rt::setRandomSource(nullptr);
        else
            s.back()->install();
    }
    // Called by the subclass once it can answer draws.
    void install() {
        auto& s = stack();
        if (s.empty() || s.back() != this) s.push_back(this);
        rt::setRandomSource([this] { return next(); });
    }
    virtual double next() = 0;

private:
    static std::vector<RandomOverride*>& stack() {
        static std::vector<RandomOverride*> s;
        return s;
    }
};

// Answers the given values in turn, over and over.
class ScriptedRandom : public RandomOverride {
public:
    explicit ScriptedRandom(std::vector<double> values) : _values(std::move(values)) { install(); }
    size_t draws() const { return _next; }

protected:
    double next() override {
        if (_values.empty()) return 0.0;
        double v = _values[_next % _values.size()];
        ++_next;
        return v;
    }

private:
    std::vector<double> _values;
    size_t _next = 0;
};

// A seeded uniform source in [0, 1).
class SeededRandom : public RandomOverride {
public:
    explicit SeededRandom(unsigned seed) : _gen(seed) { install(); }

protected:
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(_gen); }

private:
    std::mt19937 _gen;
};

// The draw that makes a colour kind of n colours pick colour c.
inline double drawFor(int c, int n) { return (c + 0.5) / n; }

// The board letters' kinds: '0'-'6' a colour, 'a'-'g' locked, 'A'-'G' star, 'X' fixed
// brick, 'M' moving brick, '@' fruit, '*' bomb, 'v' down, '=' side. Gives the ball the
// letter's kind; false for any other letter.
inline bool makeBoardKind(const std::shared_ptr<Zyfo_Ball>& ball, char ch) {
    auto t = [] { return Zyfo_SpecialBallsStringAnimations::getInstance(); };
    if (ch >= '0' && ch <= '6') {
        ball->setColor(ch - '0');
    } else if (ch >= 'a' && ch <= 'g') {
        ball->setColor(ch - 'a');
        ball->transformBallToLockedBall();
    } else if (ch >= 'A' && ch <= 'G') {
        ball->setColor(ch - 'A');
        ball->transformBallToSpecialColorBallDestroySameColor();
    } else if (ch == 'X') {
        ball->transformBallToFixedBrick();
    } else if (ch == 'M') {
        ball->transformBallToMovingBrick();
    } else if (ch == '@') {
        ball->transformBallToFruit();
    } else if (ch == '*') {
        ball->setTypeBall(zyfo::make<Zyfo_TypeBombBall>(ball, t()->typeBombDestroy(), false));
    } else if (ch == 'v') {
        ball->setTypeBall(zyfo::make<Zyfo_TypeDestroyDownBall>(ball, t()->typeDownDestroy(), false));
    } else if (ch == '=') {
        ball->setTypeBall(zyfo::make<Zyfo_TypeSideBall>(ball, t()->typeSideBall(), false));
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Ball animations.

// One empty animation per name, shared by every probe ball, as the library shares its
// animations. The sprite's current animation name then tells which name a kind played.
inline std::shared_ptr<Zyfo_SpriteAnimation> probeAnimation(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Zyfo_SpriteAnimation>> animations;
    auto& a = animations[name];
    if (!a) a = std::make_shared<Zyfo_SpriteAnimation>(nullptr, name);
    return a;
}

// Every name a ball kind may play, from the table's lists as they are now.
inline std::vector<std::string> allBallNames() {
    auto* t = Zyfo_SpecialBallsStringAnimations::getInstance();
    std::vector<std::string> out;
    for (const auto& list :
         {t->typeNormalBalls(), t->typeLockedBalls(), t->typeBonus1Balls(), t->typeBonus2Balls(),
          t->typeTempoBalls(), t->typeSpecialColorBallsDestroySameColor(), t->typeSpecialColorBallsSlide(),
          t->typeExplodeBalls(), t->typeBombDestroy(), t->typeDownDestroy(), t->typeSideBall(), t->typeFixedBrick(),
          t->typeAnimationBrick(), t->typeFruits()})
        if (list) out.insert(out.end(), list->begin(), list->end());
    return out;
}

// Gives a sprite every ball animation, as the game gives its balls and explosions.
inline void addAllBallAnimations(Zyfo_AnimatedSprite& sprite) {
    for (const auto& name : allBallNames())
        if (!sprite.hasAnimation(name)) sprite.addAnimation(name, probeAnimation(name));
}

// The ball of the tests: like the game's ball, it holds every ball animation from its
// construction on and makes copies of its own class.
class ProbeBall : public Zyfo_Ball {
public:
    using Zyfo_Ball::Zyfo_Ball;

    void construct() override {
        Zyfo_Ball::construct();
        addAllBallAnimations(*this);
    }
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<ProbeBall>(); }

    // What the tests read and set of the movement fields.
    int stateField() const { return _state; }
    void setMotion(int direction, int state, int counter) {
        _direction = direction;
        _state = state;
        _contFramesToShift = counter;
    }
    int contFramesToShift() const { return _contFramesToShift; }
    int maxx() const { return _maxx; }
    int maxy() const { return _maxy; }
};

// The names table numbered as at the game's start-up (seven colours, three jelly
// levels). Call before any ball is made.
inline void initBallNamesLikeTheGame() {
    auto* t = Zyfo_SpecialBallsStringAnimations::getInstance();
    t->initColorBallsAnimations(7);
    t->initGelatinas(3);
}

// ---------------------------------------------------------------------------------------
// Boards.

// A built board; destroys it when it goes.
struct TestBoard {
    std::shared_ptr<Zyfo_MatrixManager> board;
    std::shared_ptr<ProbeBall> templateBall;
    // The kind class and name list that each custom character made.
    std::map<char, std::pair<const std::type_info*, Zyfo_AnimationNames>> customKinds;

    TestBoard() = default;
    TestBoard(TestBoard&&) = default;
    TestBoard& operator=(TestBoard&&) = default;
    ~TestBoard() {
        if (board) board->destroy();
        if (templateBall) templateBall->destroy();
    }

    const Zyfo_MatrixGrid& grid() const { return *board->getMatrix(); }
    Zyfo_AbstractMatrixData* cell(int row, int col) const {
        return Zyfo_MatrixCells::at(board->getMatrix().get(), row, col);
    }
    // The ball standing in cell (row, col), or null.
    std::shared_ptr<Zyfo_Ball> at(int row, int col) const {
        auto* c = cell(row, col);
        return c ? std::dynamic_pointer_cast<Zyfo_Ball>(c->shared()) : nullptr;
    }
    std::shared_ptr<ProbeBall> probe(int row, int col) const { return std::dynamic_pointer_cast<ProbeBall>(at(row, col)); }

    // The board drawn in the builder's legend, one line per row, each ending in '\n'.
    std::string render() const {
        std::string out;
        for (int r = 0; r < static_cast<int>(grid().size()); ++r) {
            for (int c = 0; c < static_cast<int>(grid()[static_cast<size_t>(r)].size()); ++c) out += symbolAt(r, c);
            out += '\n';
        }
        return out;
    }

    char symbolAt(int row, int col) const {
        auto* c = cell(row, col);
        if (Zyfo_MatrixCells::isBloqued(c)) return '#';
        if (Zyfo_MatrixCells::isEmpty(c)) return '.';
        if (Zyfo_MatrixCells::isHole(c)) return 'o';
        if (Zyfo_MatrixCells::isBrick(c)) return 'K';
        auto ball = at(row, col);
        if (!ball) return '?';
        return symbolOf(*ball);
    }

    char symbolOf(Zyfo_Ball& ball) const {
        auto* kind = ball._typeBall.get();
        auto* colour = dynamic_cast<Zyfo_TypeColorBall*>(kind);
        const int c = colour ? colour->_color : 0;
        if (!kind) return '?';
        for (const auto& [ch, made] : customKinds)
            if (typeid(*kind) == *made.first && kind->getAnimation() == made.second) return ch;
        if (dynamic_cast<Zyfo_TypeLockedBall*>(kind)) return static_cast<char>('a' + c);
        if (dynamic_cast<Zyfo_TypeDestroySameColorBall*>(kind)) return static_cast<char>('A' + c);
        if (colour && typeid(*kind) == typeid(Zyfo_TypeColorBall)) return static_cast<char>('0' + c);
        if (dynamic_cast<Zyfo_TypeFixedBrick*>(kind)) return 'X';
        if (dynamic_cast<Zyfo_TypeMovingBrick*>(kind)) return 'M';
        if (dynamic_cast<Zyfo_TypeFruit*>(kind)) return '@';
        if (dynamic_cast<Zyfo_TypeBombBall*>(kind)) return '*';
        if (dynamic_cast<Zyfo_TypeDestroyDownBall*>(kind)) return 'v';
        if (dynamic_cast<Zyfo_TypeSideBall*>(kind)) return '=';
        return '?';
    }

};

class BoardBuilder {
public:
    BoardBuilder& colors(int n) {
        _colors = n;
        return *this;
    }
    BoardBuilder& slot(int width, int height) {
        _w = width;
        _h = height;
        return *this;
    }
    // Speeds of the template ball: velx, and vely, which becomes every pool ball's start
    // fall speed and fall acceleration.
    BoardBuilder& speeds(double velx, double vely) {
        _velx = velx;
        _vely = vely;
        return *this;
    }
    // Pool size; by default the inner cells plus 4.
    BoardBuilder& pool(int n) {
        _pool = n;
        return *this;
    }
    BoardBuilder& define(char ch, std::function<void(const std::shared_ptr<Zyfo_Ball>&)> fn) {
        _custom[ch] = std::move(fn);
        return *this;
    }

    TestBoard build(const std::string& drawing) const {
        auto rows = parse(drawing);
        TestBoard tb;
        const int maxy = static_cast<int>(rows.size());
        const int maxx = static_cast<int>(rows.front().size());
        tb.board = zyfo::make<Zyfo_MatrixManager>();
        tb.board->createMatrix(maxy, maxx);
        tb.templateBall = zyfo::make<ProbeBall>(tb.board, _w, _h, _colors, 1, 1, _velx, _vely);
        tb.templateBall->initializeToTypeColorBall();
        tb.board->createBufferBalls(tb.templateBall, _pool >= 0 ? _pool : (maxy - 2) * (maxx - 2) + 4);
        placeHoles(tb, rows);
        for (int r = 1; r < maxy - 1; ++r)
            for (int c = 1; c < maxx - 1; ++c) place(tb, rows[static_cast<size_t>(r)][static_cast<size_t>(c)], r, c);
        return tb;
    }

    // The rows of a drawing, indentation and blank lines dropped; throws on a drawing
    // that is not a framed rectangle.
    static std::vector<std::string> parse(const std::string& drawing) {
        auto rows = lines(drawing);
        if (rows.size() < 2) throw std::invalid_argument("a board needs at least its two border rows");
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].size() != rows.front().size()) throw std::invalid_argument("rows of different lengths");
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const bool border = r == 0 || r + 1 == rows.size() || c == 0 || c + 1 == rows[r].size();
                if (border != (rows[r][c] == '#')) throw std::invalid_argument("'#' stands on the frame and only there");
            }
        }
        return rows;
    }

    // A level's cell codes from a drawing: '#' 1, '.' 0, 'o' 11 (HOLE), digits as they
    // are, 'A' 10 and 'B' 11; any other character is kept as its own value to test
    // unknown codes. Rows may differ in length.
    static Zyfo_MatrixCodes codes(const std::string& drawing) {
        Zyfo_MatrixCodes out;
        for (const auto& line : lines(drawing)) {
            std::vector<int> row;
            for (char ch : line) {
                if (ch == '#') row.push_back(Zyfo_MatrixDataTypes::BLOQUED);
                else if (ch == '.') row.push_back(Zyfo_MatrixDataTypes::EMPTY);
                else if (ch == 'o' || ch == 'B') row.push_back(Zyfo_MatrixDataTypes::HOLE);
                else if (ch == 'A') row.push_back(Zyfo_MatrixDataTypes::GELATINA2_EMPTY);
                else if (ch >= '0' && ch <= '9') row.push_back(ch - '0');
                else row.push_back(static_cast<unsigned char>(ch));
            }
            out.push_back(std::move(row));
        }
        return out;
    }

    // The non-blank lines of a drawing without their indentation.
    static std::vector<std::string> lines(const std::string& drawing) {
        std::vector<std::string> out;
        std::istringstream in(drawing);
        std::string line;
        while (std::getline(in, line)) {
            auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos) continue;
            auto last = line.find_last_not_of(" \t\r");
            out.push_back(line.substr(first, last - first + 1));
        }
        return out;
    }

private:
    static void placeHoles(TestBoard&, const std::vector<std::string>&);

    void place(TestBoard& tb, char ch, int row, int col) const {
        if (ch == '.' || ch == 'o') return;
        auto ball = tb.board->createNewBall(row, col);
        if (!ball) throw std::runtime_error("the pool ran out while building the board");
        auto custom = _custom.find(ch);
        if (custom != _custom.end()) {
            ball->setColor(0);
            custom->second(ball);
            if (ball->_typeBall)
                tb.customKinds[ch] = {&typeid(*ball->_typeBall), ball->_typeBall->getAnimation()};
            return;
        }
        if (!makeBoardKind(ball, ch))
            throw std::invalid_argument(std::string("unknown board character '") + ch + "'");
    }

    int _colors = 7;
    int _w = 50;
    int _h = 50;
    double _velx = 10;
    double _vely = 12;
    int _pool = -1;
    std::map<char, std::function<void(const std::shared_ptr<Zyfo_Ball>&)>> _custom;
};

// Holes come with the code fill, which keeps the level's codes so that a hole comes back
// when its ball leaves. A drawing without holes leaves the board without codes, as the
// object-matrix and bottom fills do.
inline void BoardBuilder::placeHoles(TestBoard& tb, const std::vector<std::string>& rows) {
    bool any = false;
    Zyfo_MatrixCodes codes;
    for (const auto& row : rows) {
        codes.emplace_back();
        for (char ch : row) {
            codes.back().push_back(ch == 'o' ? Zyfo_MatrixDataTypes::HOLE : Zyfo_MatrixDataTypes::EMPTY);
            any = any || ch == 'o';
        }
    }
    if (any) tb.board->fillMatrixFromSpecialMatrixNew(codes, 3);
}
