#include "ui/common/Twips.h"

#include <gtest/gtest.h>

TEST(Twips, FifteenToAPixel)
{
    const struct {
        int twips;
        int pixels;
    } kCases[] = {{0, 0},
                  {15, 1},
                  {150, 10},
                  {1245, 83},
                  {1710, 114},
                  {4485, 299},
                  {3010, 201},
                  {3000, 200},
                  {7, 0},
                  {8, 1},
                  // Left of the frame, where a one-column board puts its mines counter.
                  {-165, -11},
                  {-735, -49},
                  {-7, 0},
                  {-8, -1}};
    for (const auto& c : kCases) {
        EXPECT_EQ(Twips(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(Twips(90, 120, 480, 3010), QRect(6, 8, 32, 201));
    EXPECT_DOUBLE_EQ(TwipsF(97.5), 6.5);
}
