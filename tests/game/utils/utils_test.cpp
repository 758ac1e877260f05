// Text-field tools: a field filled at a size keeps the art's look and is centred on its
// clip's origin; a replaced text keeps the size of the old one; missing fields are logged.
#include <gtest/gtest.h>

#include "game/resources/GetAssets.h"
#include "game/utils/Utils.h"
#include "tests/engine/log_capture.h"
#include "tests/game/resources/screen_fixture.h"

namespace {

class UtilsTest : public screentest::ScreenFixture {
protected:
    static std::shared_ptr<rt::TextField> fieldOf(const std::shared_ptr<rt::MovieClip>& clip) {
        return std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName(Utils::TF_TEXT));
    }
};

TEST_F(UtilsTest, AddTextFieldSizesCentresAndPlaces) {
    auto clip = GetAssets::getInstance()->getAssetTextFieldCenter();
    auto art = fieldOf(clip);
    ASSERT_TRUE(art);
    const rt::TextFormat before = art->defaultTextFormat();

    auto container = rt::make<rt::Sprite>();
    auto field = Utils::addTextField(clip, container, "Level<br>Two", 30, 480, 77);
    ASSERT_EQ(field, art);
    EXPECT_EQ(clip->parent(), container.get());
    EXPECT_EQ(clip->x(), 480);
    EXPECT_EQ(clip->y(), 77);
    // The art's font, colour and alignment at the new size, over the whole text.
    rt::TextFormat expected = before;
    expected.size = 30;
    EXPECT_EQ(field->defaultTextFormat(), expected);
    EXPECT_EQ(field->getTextFormat().size, 30);
    EXPECT_EQ(field->getTextFormat().font, before.font);
    EXPECT_EQ(field->getTextFormat().color, before.color);
    EXPECT_EQ(field->numLines(), 2);
    // Two lines at 30 are higher than one; the text's middle is on the clip's origin.
    EXPECT_GT(field->textHeight(), 40);
    EXPECT_DOUBLE_EQ(field->y(), -field->textHeight() / 2);
}

TEST_F(UtilsTest, SetTextKeepsTheOldTextsSize) {
    auto clip = GetAssets::getInstance()->getAssetTextFieldCenter();
    auto field = Utils::addTextField(clip, root, "0/5", 22, 0, 0);
    ASSERT_TRUE(field);
    // The present text is at 40 while the default stays 22; a plain HTML set would
    // fall back to the default.
    rt::TextFormat big;
    big.size = 40;
    field->setTextFormat(big);
    Utils::setTextInTextField(field, "3/5");
    EXPECT_EQ(field->text(), "3/5");
    EXPECT_EQ(field->getTextFormat().size, 40);
    EXPECT_EQ(field->defaultTextFormat().size, 40);
}

TEST_F(UtilsTest, MissingFieldsAreLogged) {
    LogCapture log;
    Utils::setTextInTextField(nullptr, "x");
    EXPECT_TRUE(log.logged("Zyfo_FontTools::setTextIntextField;TextField is null;Error"));

    auto bare = rt::make<rt::MovieClip>();
    EXPECT_EQ(Utils::addTextField(bare, root, "x", 20, 5, 6), nullptr);
    EXPECT_EQ(bare->parent(), root.get());
    EXPECT_EQ(bare->x(), 5);
    EXPECT_TRUE(log.logged("Utils::addTextField;The text clip lacks the field tfText;Error"));
    EXPECT_EQ(Utils::addTextField(nullptr, root, "x", 20, 0, 0), nullptr);
}

}  // namespace
