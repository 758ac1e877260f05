/*
 * Covers three small helpers: text checks and number padding, conversion between frame rate and
 * frame time, and the registry that maps ids to classes. The first two are plain tables of input
 * and expected answer. The registry is reached through static calls and nothing here empties it,
 * so the two ClassResolver tests use different ids, and the order of steps within each matters.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/utils/Zyfo_ClassResolver.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "engine/utils/Zyfo_UtilsConverter.h"

TEST(StringTools, ValidateStringRejectsOnlyMissingEmptyAndSpaceOnlyTexts) {
    // Only the space character counts as blank. A tab or newline is content, which is why "  \t "
    // is valid.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false}, {"", false}, {" ", false}, {"   ", false}, {" a ", true},
        {"\t", true},     {"\n", true}, {"  \t ", true}, {"x", true},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(Zyfo_StringTools::validateString(text), valid) << (text ? text : "null");
        // The text is tried as a pointer and as a std::string. The null case goes through the
        // pointer only, because building a std::string from null is undefined.
        if (text) {
            EXPECT_EQ(Zyfo_StringTools::validateString(std::string(text)), valid) << text;
        }
    }
}

TEST(StringTools, NumberBaseCeroPadsSingleDigits) {
    // Only 0 to 9 get a leading zero; -3 is left as it is.
    const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {123, "123"}, {-3, "-3"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(Zyfo_StringTools::getNumberBaseCero(n), text) << n;
}

TEST(UtilsConverter, ConvertsBetweenFrameRateAndFrameTime) {
    // The result is 1000 / fps with the fraction cut: 1000 / 24 = 41.67 gives 41, and above 1000
    // fps it becomes 0. A rate of 0 answers 0 instead of dividing.
    const std::pair<uint32_t, int> toMs[] = {{24, 41}, {30, 33}, {60, 16}, {1, 1000}, {0, 0}, {2000, 0}};
    for (const auto& [fps, ms] : toMs) EXPECT_EQ(Zyfo_UtilsConverter::frameToMillosecondInOneSecond(fps), ms) << fps;
    // The way back cuts as well, 1000 / 41 = 24.39 to 24, so 24 and 30 fps survive the round trip.
    // Zero and negative times answer 0.
    const std::pair<int, uint32_t> toFps[] = {{41, 24}, {33, 30}, {1000, 1}, {0, 0}, {1001, 0}, {-5, 0}};
    for (const auto& [ms, fps] : toFps) EXPECT_EQ(Zyfo_UtilsConverter::millisecondsToFrameInOneSecond(ms), fps) << ms;
}

namespace {
// Two unrelated types, so that newInstanceAs can show which class an id really holds: it answers
// null when the instance is of the other type.
struct SoundA : rt::Object {};
struct SoundB : rt::Object {};
}  // namespace

TEST(ClassResolver, FirstRegistrationWinsUnlessOverwritten) {
    const auto a = Zyfo_ClassReference::of<SoundA>("SoundA");
    const auto b = Zyfo_ClassReference::of<SoundB>("SoundB");
    EXPECT_FALSE(Zyfo_ClassResolver::classExists("click"));
    EXPECT_TRUE(Zyfo_ClassResolver::registerClass(a, "click"));
    EXPECT_FALSE(Zyfo_ClassResolver::registerClass(b, "click"));
    EXPECT_EQ(Zyfo_ClassResolver::getClass("click"), a);
    EXPECT_TRUE(Zyfo_ClassResolver::registerClass(b, "click", true));
    EXPECT_EQ(Zyfo_ClassResolver::getClass("click"), b);
    EXPECT_NE(Zyfo_ClassResolver::getClass("click").newInstanceAs<SoundB>(), nullptr);
    EXPECT_EQ(Zyfo_ClassResolver::getClass("click").newInstanceAs<SoundA>(), nullptr);
    EXPECT_FALSE(Zyfo_ClassResolver::registerClass(Zyfo_ClassReference(), "none")) << "not a class: not stored";
    EXPECT_FALSE(Zyfo_ClassResolver::classExists("none"));

    // A class known by name only.
    int built = 0;
    const auto lib = Zyfo_ClassReference::named("Snd_Win", [&] {
        ++built;
        return std::make_shared<rt::Object>();
    });
    EXPECT_TRUE(Zyfo_ClassResolver::registerClass(lib, "win"));
    EXPECT_NE(Zyfo_ClassResolver::getClass("win").newInstance(), nullptr);
    // Neither registering nor looking up runs the builder; only newInstance does, once per call.
    EXPECT_EQ(built, 1);
}

TEST(ClassResolver, RaisesForAnUnknownStrictIdAndForAValueThatIsNotAClass) {
    EXPECT_EQ(Zyfo_ClassResolver::getClass("missing", false), Zyfo_ClassReference());
    // Caught by hand because the message text is checked too, which EXPECT_THROW alone would not
    // do.
    try {
        Zyfo_ClassResolver::getClass("missing");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no class registered for id \"missing\"");
    }

    // Takes the id beforehand so that the batch meets exactly one conflict, in the middle.
    Zyfo_ClassResolver::registerClass(Zyfo_ClassReference::of<SoundA>("SoundA"), "taken");
    const std::vector<std::pair<std::string, Zyfo_ClassReference>> entries = {
        {"one", Zyfo_ClassReference::of<SoundA>("SoundA")},
        {"taken", Zyfo_ClassReference::of<SoundB>("SoundB")},
        {"two", Zyfo_ClassReference::of<SoundB>("SoundB")},
    };
    // The batch answers the ids it refused and carries on past them, so "two", after the conflict,
    // is still stored.
    EXPECT_EQ(Zyfo_ClassResolver::registerClasses(entries), std::vector<std::string>{"taken"});
    EXPECT_TRUE(Zyfo_ClassResolver::classExists("two"));

    // An entry that is not a class stops the batch with an exception, unlike a taken id, and
    // unlike registerClass, which answers false for it. Nothing is rolled back: "three" stays and
    // "four" is never reached.
    const std::vector<std::pair<std::string, Zyfo_ClassReference>> broken = {
        {"three", Zyfo_ClassReference::of<SoundA>("SoundA")},
        {"bad", Zyfo_ClassReference()},
        {"four", Zyfo_ClassReference::of<SoundA>("SoundA")},
    };
    try {
        Zyfo_ClassResolver::registerClasses(broken);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "parameter null for id \"bad\" is not a class");
    }
    EXPECT_TRUE(Zyfo_ClassResolver::classExists("three")) << "the entries before the bad one stay";
    EXPECT_FALSE(Zyfo_ClassResolver::classExists("four"));
}
