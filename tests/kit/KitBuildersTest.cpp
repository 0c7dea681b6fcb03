#include <gtest/gtest.h>

#include "kit/Kit.h"

// A picture view is rounded and clipped only when asked; lines take no touches.
TEST(KitBuildersTest, ImageViewCornersAndLines) {
    auto plain = Kit::imageView({0, 0, 75, 75}, "bt_place_head");
    EXPECT_DOUBLE_EQ(plain->cornerRadius(), 0);
    EXPECT_FALSE(plain->clipsToBounds());
    ASSERT_TRUE(plain->image());
    EXPECT_EQ(plain->image()->name, "bt_place_head");
    auto round = Kit::imageView({0, 0, 75, 75}, "", 15);
    EXPECT_DOUBLE_EQ(round->cornerRadius(), 15);
    EXPECT_TRUE(round->clipsToBounds());
    EXPECT_FALSE(round->image());
    auto line = Kit::line({0, 0, 375, 0.5});
    EXPECT_EQ(line->backgroundColor(), ui::Color::fromHex(0xEEEEEE));
    EXPECT_FALSE(line->isUserInteractionEnabled());
}
