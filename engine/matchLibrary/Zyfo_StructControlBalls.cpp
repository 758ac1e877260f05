/*
 * Trims the lists of a board search to those long enough to match and merges them into one without
 * repeats. The merge does not follow later changes, so cleanStructBallsIfNotMatch has to run
 * before calculateAllUnicBalls for short lines to stay out of it.
 */
#include "engine/matchLibrary/Zyfo_StructControlBalls.h"

#include <algorithm>

#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"

namespace {
void emptyIfShorter(Zyfo_StructControlBalls::BallList& list, int threshold) {
    // The size is compared as a signed number, so a negative threshold clears nothing. With a
    // threshold of 3, two balls are dropped and three stay.
    if (static_cast<long long>(list.size()) < threshold) list.clear();
}
}  // namespace

void Zyfo_StructControlBalls::reset() {
    ballsDiagonalUpLeft.clear();
    ballsDiagonalUpRight.clear();
    ballsFree.clear();
    ballsHorizontal.clear();
    ballsVertical.clear();
    allUnicBalls.clear();
}

void Zyfo_StructControlBalls::calculateAllUnicBalls() {
    allUnicBalls = BallList();
    for (const BallList* list : {&ballsDiagonalUpLeft, &ballsDiagonalUpRight, &ballsFree, &ballsHorizontal, &ballsVertical})
        for (const auto& ball : *list) addBallToAllUnicBalls(ball);
}

void Zyfo_StructControlBalls::addBallToAllUnicBalls(const std::shared_ptr<Zyfo_Ball>& ball) {
    // Compares pointers, so two different balls of equal colour both stay.
    if (std::find(allUnicBalls.begin(), allUnicBalls.end(), ball) == allUnicBalls.end()) allUnicBalls.push_back(ball);
}

void Zyfo_StructControlBalls::cleanStructBallsIfNotMatch(int cantMatch, int cantMatchDiagonal) {
    emptyIfShorter(ballsFree, cantMatch);
    emptyIfShorter(ballsDiagonalUpLeft, cantMatchDiagonal);
    emptyIfShorter(ballsDiagonalUpRight, cantMatchDiagonal);
    emptyIfShorter(ballsHorizontal, cantMatch);
    emptyIfShorter(ballsVertical, cantMatch);
}
