/*
 * Checks the xor stream that scrambles a file's content behind four marker bytes. step() turns one
 * 32-bit state into the next, and the low byte of each state is xored with one content byte,
 * beginning with the state after the seed's first step. The tests fix single steps first, then the
 * marker check, then the stream and a full round trip, so a failure shows which layer broke.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loader/Zyfo_ItemLoader.h"
#include "engine/loader/Zyfo_ScrambledFile.h"

namespace {

struct StepCase {
    int32_t x;
    int32_t expected;
};

// Makes a failing case print as step(x) instead of raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << "step(" << c.x << ")"; }

class ScrambleStepTest : public ::testing::TestWithParam<StepCase> {};

// 8162278 is the last state whose real product is exact; the other two show the rounded
// product's stream departing from the exact integer one (55714708 and 231794730).
TEST_P(ScrambleStepTest, MultipliesAsARealAndWrapsTo32Bits) {
    EXPECT_EQ(Zyfo_ScrambledFile::step(GetParam().x), GetParam().expected);
}

// For 0 the product vanishes and only the added 12345 is left. Negative states are covered because
// the state is signed.
INSTANTIATE_TEST_SUITE_P(Vectors, ScrambleStepTest,
                         ::testing::Values(StepCase{8162278, -1047800537}, StepCase{8162279, 55714709},
                                           StepCase{123456789, 231794729}, StepCase{0, 12345},
                                           StepCase{-8162278, 1047825227}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             // Test names may not contain a minus sign, so it is spelled out.
                             // Widening to 64 bits before negating keeps the lowest int32_t value
                             // from overflowing.
                             const int32_t x = info.param.x;
                             return (x < 0 ? "minus" + std::to_string(-int64_t(x)) : std::to_string(x));
                         });

TEST(ScrambledFile, MarkerNeedsMoreThanFourBytesAndAllFourMarkerBytes) {
    EXPECT_FALSE(Zyfo_ScrambledFile::isScrambled(std::string("\x0F\x0E\x0D\x0E", 4)));
    // The explicit length keeps the trailing zero byte, which a plain C string would drop.
    EXPECT_TRUE(Zyfo_ScrambledFile::isScrambled(std::string("\x0F\x0E\x0D\x0E\x00", 5)));
    for (int wrong = 0; wrong < 4; ++wrong) {
        std::string data("\x0F\x0E\x0D\x0E\x41\x42", 6);
        // Flips one bit in one marker byte per round, so a check that skips any of the four would
        // be caught.
        data[wrong] = static_cast<char>(data[wrong] ^ 0x01);
        EXPECT_FALSE(Zyfo_ScrambledFile::isScrambled(data)) << "byte " << wrong;
    }
    EXPECT_FALSE(Zyfo_ScrambledFile::isScrambled(""));
}

TEST(ScrambledFile, FiveByteFileYieldsItsLastByteXoredWithTheFirstStep) {
    const int32_t seed = Zyfo_ItemLoader::SCRAMBLE_SEED;
    const std::string file("\x0F\x0E\x0D\x0E\x5A", 5);
    const std::string out = Zyfo_ScrambledFile::unscramble(file, 4, seed);
    ASSERT_EQ(out.size(), 1u);
    // The cast to unsigned makes taking the low byte of a negative state well defined.
    const auto key = static_cast<unsigned char>(static_cast<uint32_t>(Zyfo_ScrambledFile::step(seed)) & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0x5A ^ key);
}

TEST(ScrambledFile, StreamStepsOnceAfterEveryByte) {
    const int32_t seed = 8162278;  // its second step is the first rounded product
    // Zero bytes xored with the stream give the stream itself, so the output can be compared with
    // the states directly.
    const std::string zeros(3, '\0');
    const std::string out = Zyfo_ScrambledFile::unscramble(std::string("\x0F\x0E\x0D\x0E", 4) + zeros, 4, seed);
    int32_t state = Zyfo_ScrambledFile::step(seed);
    ASSERT_EQ(state, -1047800537);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(out[i]), static_cast<uint32_t>(state) & 0xFF) << "byte " << i;
        state = Zyfo_ScrambledFile::step(state);
    }
}

TEST(ScrambledFile, RoundTripRestoresEveryByteValue) {
    std::string payload;
    // 7 and 256 share no factor, so i * 7 % 256 runs through all 256 byte values, 16 times each in
    // 4096 bytes.
    for (int i = 0; i < 4096; ++i) payload += static_cast<char>(i * 7 % 256);
    const std::string file = Zyfo_ScrambledFile::scramble(payload, Zyfo_ItemLoader::SCRAMBLE_SEED);
    ASSERT_EQ(file.size(), payload.size() + 4);
    EXPECT_TRUE(Zyfo_ScrambledFile::isScrambled(file));
    EXPECT_NE(file.substr(4), payload);
    EXPECT_EQ(Zyfo_ScrambledFile::unscramble(file, 4, Zyfo_ItemLoader::SCRAMBLE_SEED), payload);
    // Another seed gives another stream.
    EXPECT_NE(Zyfo_ScrambledFile::unscramble(file, 4, Zyfo_ItemLoader::SCRAMBLE_SEED + 1), payload);
}

}  // namespace
