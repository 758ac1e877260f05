/*
 * Renders a list of boards as small pictures on one bitmap, five to a row, and can save the result
 * as a PNG. draw sizes the sheet, writes the title, then takes the boards in order: fieldOrigin
 * gives the place and drawField paints the background tiles, asks colourBalls for the ball colours
 * and stamps the pieces on top. One random generator runs through the whole list, so a board's
 * colours depend on the boards before it as well as on the seed. Scaled pictures are cached for
 * the life of the process.
 */
#include "tests/game/gamePlay/levels/board_sheet.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "platform/library.h"
#include "platform/render.h"
#include "tests/platform/test_out.h"

namespace boardsheet {

namespace {

constexpr int PER_ROW = 5;
constexpr int FIELD_COLS = 15;
constexpr int FIELD_ROWS = 8;
constexpr int GAP = 14;
constexpr int LABEL = 20;
constexpr int TITLE = 34;
// With 18-pixel cells a field is 15 × 18 = 270 pixels wide and 8 × 18 = 144 high.
constexpr int FIELD_W = FIELD_COLS * CELL;
constexpr int FIELD_H = FIELD_ROWS * CELL;

// One library drawing rendered once into a cell-sized picture, centred, fitted to share
// × CELL. Pictures are kept by name.
std::shared_ptr<rt::BitmapData> piece(const std::string& cls, double share) {
    static std::map<std::string, std::shared_ptr<rt::BitmapData>> cache;
    // The share is part of the key because one drawing can be wanted at several sizes.
    const std::string key = cls + "@" + std::to_string(share);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    auto picture = rt::BitmapData::create(CELL, CELL, true, 0);
    // When the library gives no clip the picture stays transparent and is cached like that, so
    // stamping it leaves the sheet as it was.
    if (auto clip = rt::ArtLibrary::main()->createClip(cls)) {
        const rt::Rectangle b = clip->getBounds(clip.get());
        const double side = std::max(b.width, b.height);
        // The longer side is fitted to share × CELL, and the offsets put the middle of the bounds
        // at the middle of the cell. Bounds of 36 × 24 at (0, 0) with share 0.9 give s = 16.2 / 36
        // = 0.45 and offsets 9 - 0.45 × 18 = 0.9 and 9 - 0.45 × 12 = 3.6. Empty bounds keep scale
        // 1, which avoids a division by zero.
        const double s = side > 0 ? share * CELL / side : 1;
        picture->draw(*clip, rt::Matrix{s, 0, 0, s, CELL / 2.0 - s * (b.x + b.width / 2),
                                        CELL / 2.0 - s * (b.y + b.height / 2)});
    }
    cache[key] = picture;
    return picture;
}

void stamp(rt::BitmapData& sheet, const std::string& cls, double share, double x, double y) {
    sheet.drawBitmap(*piece(cls, share), rt::Matrix::translation(x, y));
}

// The colours of the board's balls in fill order: row by row from the top, left to right,
// each drawn again while its 4-connected group of one colour among the balls placed
// before it reaches three.
std::map<std::pair<int, int>, int> colourBalls(const Entry& e, std::mt19937& gen) {
    std::map<std::pair<int, int>, int> colours;
    auto isBall = [](int code) {
        return code == Zyfo_MatrixDataTypes::FILL_BALL || code == Zyfo_MatrixDataTypes::BALL_LOCKED ||
               code == Zyfo_MatrixDataTypes::GELATINA1 || code == Zyfo_MatrixDataTypes::GELATINA2;
    };
    // Flood fill from a cell that is not yet in colours, so the start cell is counted up front.
    // seen.insert both tests and marks a neighbour, which keeps a cell from being queued twice.
    auto groupSize = [&](int r0, int c0, int colour) {
        std::vector<std::pair<int, int>> todo = {{r0, c0}};
        std::set<std::pair<int, int>> seen = {{r0, c0}};
        while (!todo.empty()) {
            auto [r, c] = todo.back();
            todo.pop_back();
            for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const std::pair<int, int> n = {r + dr, c + dc};
                auto it = colours.find(n);
                if (it != colours.end() && it->second == colour && seen.insert(n).second) todo.push_back(n);
            }
        }
        return seen.size();
    };
    // At least one colour, or the remainder below would divide by zero.
    const int n = std::max(1, e.colours);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 15; ++c) {
            if (static_cast<size_t>(r) >= e.board.size() || static_cast<size_t>(c) >= e.board[r].size()) continue;
            if (!isBall(e.board[r][c])) continue;
            int colour = 0;
            // The fiftieth draw stands even if it completes a group. With a single colour no draw
            // can avoid that, and the limit is what ends the loop.
            for (int tries = 0; tries < 50; ++tries) {
                // The raw mt19937 sequence is fixed by the C++ standard, while the std
                // distributions may differ between libraries, so the remainder keeps the colours
                // the same everywhere.
                colour = static_cast<int>(gen() % static_cast<unsigned>(n));
                if (groupSize(r, c, colour) < 3) break;
            }
            colours[{r, c}] = colour;
        }
    return colours;
}

void drawField(rt::BitmapData& sheet, const Entry& e, rt::Point at, std::mt19937& gen) {
    // The dark frame reaches 3 pixels past the field on all sides, which leaves 14 - 6 = 8 pixels
    // between neighbours in a row.
    sheet.fillRect({at.x - 3, at.y - 3, FIELD_W + 6.0, FIELD_H + 6.0}, 0xFF0B1430);
    for (int c = 0; c < FIELD_COLS; ++c)
        for (int r = 0; r < FIELD_ROWS; ++r)
            stamp(sheet, "Asset_PlayingBlock_" + std::to_string(c % 6) + "_" + std::to_string(r % 4), 0.95,
                  at.x + c * CELL, at.y + r * CELL);
    const auto colours = colourBalls(e, gen);
    for (int r = 3; r <= 10; ++r)
        for (int c = 1; c <= 15; ++c) {
            if (static_cast<size_t>(r) >= e.board.size() || static_cast<size_t>(c) >= e.board[r].size()) continue;
            const int code = e.board[r][c];
            // Board column 1 and row 3 land on the thumbnail's top-left cell.
            const double x = at.x + (c - 1) * CELL;
            const double y = at.y + (r - 3) * CELL;
            // The cases below that use ball are the same four codes that isBall accepts, so they
            // find a colour here. A new ball code has to be added in both places.
            const auto colour = colours.find({r, c});
            const std::string ball =
                colour == colours.end() ? "" : "Asset_Ball_Normal_" + std::to_string(colour->second);
            switch (code) {
                case Zyfo_MatrixDataTypes::FILL_BALL: stamp(sheet, ball, 0.8, x, y); break;
                case Zyfo_MatrixDataTypes::BRICK: stamp(sheet, "Asset_Ball_FixedBrick_0", 0.95, x, y); break;
                case Zyfo_MatrixDataTypes::MOVING_BRICK: stamp(sheet, "Asset_Ball_MovingBrick_0", 0.9, x, y); break;
                // Later stamps cover earlier ones: the rope lies over its ball, while the jelly
                // goes down before the ball it holds.
                case Zyfo_MatrixDataTypes::BALL_LOCKED:
                    stamp(sheet, ball, 0.8, x, y);
                    stamp(sheet, "Asset_Rope", 0.9, x, y);
                    break;
                case Zyfo_MatrixDataTypes::GELATINA1:
                case Zyfo_MatrixDataTypes::GELATINA2:
                    stamp(sheet, code == Zyfo_MatrixDataTypes::GELATINA1 ? "Asset_Gelatina1" : "Asset_Gelatina2", 0.9, x, y);
                    stamp(sheet, ball, 0.8, x, y);
                    break;
                case Zyfo_MatrixDataTypes::GELATINA1_EMPTY: stamp(sheet, "Asset_Gelatina1", 0.9, x, y); break;
                case Zyfo_MatrixDataTypes::GELATINA2_EMPTY: stamp(sheet, "Asset_Gelatina2", 0.9, x, y); break;
                case Zyfo_MatrixDataTypes::FRUIT: stamp(sheet, "Asset_Ball_Fruit_0", 0.8, x, y); break;
                case Zyfo_MatrixDataTypes::HOLE: sheet.fillRect({x + 1, y + 1, CELL - 2.0, CELL - 2.0}, 0xFF000000); break;
                default: break;
            }
        }
}

void label(rt::BitmapData& sheet, const std::string& text, double x, double y, double size) {
    rt::TextField field;
    field.setAutoSize(rt::TextField::AutoSize::LEFT);
    rt::TextFormat format;
    format.font = "BankGothic";
    format.size = size;
    format.color = 0xFFFFFF;
    field.setDefaultTextFormat(format);
    field.setText(text);
    sheet.draw(field, rt::Matrix::translation(x, y));
}

}  // namespace

// LABEL leaves a strip above the field for the level number. Index 7 is column 2, row 1: x = 14 +
// 2 × 284 = 582 and y = 54 + 178 = 232.
rt::Point fieldOrigin(size_t index) {
    const int col = static_cast<int>(index % PER_ROW);
    const int row = static_cast<int>(index / PER_ROW);
    return {static_cast<double>(GAP + col * (FIELD_W + GAP)),
            static_cast<double>(TITLE + LABEL + row * (FIELD_H + LABEL + GAP))};
}

std::shared_ptr<rt::BitmapData> draw(const std::string& title, const std::vector<Entry>& boards) {
    // The static initialiser registers the fonts once, on the first call and before the first
    // label is drawn. The comma operator makes the value true whatever registerFonts returns.
    static const bool fonts = (rt::registerFonts(rt::assetsDir() + "/fonts"), true);
    (void)fonts;
    // Rounds up, so 7 boards take (7 + 4) / 5 = 2 rows. An empty list gives 0 rows and a sheet
    // with only the title.
    const int rows = static_cast<int>((boards.size() + PER_ROW - 1) / PER_ROW);
    auto sheet = rt::BitmapData::create(GAP + PER_ROW * (FIELD_W + GAP), TITLE + rows * (FIELD_H + LABEL + GAP), false,
                                        0xFF1E2A4A);
    label(*sheet, title, GAP, 6, 18);
    // A new generator per call: the same list of boards gets the same colours again.
    std::mt19937 gen(2026);
    for (size_t i = 0; i < boards.size(); ++i) {
        const rt::Point at = fieldOrigin(i);
        label(*sheet, "Level " + std::to_string(boards[i].level), at.x, at.y - LABEL, 12);
        drawField(*sheet, boards[i], at, gen);
    }
    return sheet;
}

bool write(const rt::BitmapData& sheet, const std::string& fileName) {
    const auto path = testutil::testOutFile(fileName);
    return !path || rt::writePNG(sheet, *path);
}

}  // namespace boardsheet
