#include "ui/common/Placement.h"

#include <QMargins>
#include <gtest/gtest.h>

TEST(LogicalFrame, EachSideTakesTheWholeLogicalPixelsThatCoverIt)
{
    const struct {
        int device;
        double ratio;
        int logical;
    } cases[] = {
        {0, 1.4, 0},
        {1, 1.0, 1},
        {24, 1.0, 24},
        // Exact divisions that floating point misses by a hair stay exact.
        {42, 1.4, 30},
        {21, 1.4, 15},
        {84, 1.4, 60},
        {3, 3.0, 1},
        // Anything more takes the next pixel: the frame must never come out smaller.
        {43, 1.4, 31},
        {1, 3.0, 1},
        {4, 3.0, 2},
        {6, 1.25, 5},
        {5, 1.25, 4},
        {1, 1.25, 1},
        {7, 1.75, 4},
        {8, 1.75, 5},
    };
    for (const auto& c : cases) {
        const QMargins logical = LogicalFrame(QMargins(c.device, c.device, c.device, c.device), c.ratio);
        EXPECT_EQ(logical, QMargins(c.logical, c.logical, c.logical, c.logical)) << c.device << " px at " << c.ratio;
    }
    // Each side on its own.
    EXPECT_EQ(LogicalFrame(QMargins(1, 42, 3, 0), 1.4), QMargins(1, 30, 3, 0));
}
