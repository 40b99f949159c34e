/*
 * Pins down the conventions of the geometry types: the direction of rotation, the order in which
 * transforms combine, and whether a rectangle's edges belong to it.
 */
#include "engine/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AffineTransform, RotationIsClockwiseInYUpSpace)
{
    const Point turned = AffineTransform::rotation(90).apply(Point(1, 0));
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, -1, 1e-6);
}

TEST(AffineTransform, ConcatAppliesInnerFirstAndInvertUndoes)
{
    const AffineTransform inner = AffineTransform::scaling(2, 3);
    const AffineTransform outer = AffineTransform::translation(10, 20);
    // Scaling first takes (1, 1) to (2, 3), and the shift makes it (12, 23). The opposite order
    // would give (22, 63).
    const AffineTransform both = inner.concat(outer);
    const Point mapped = both.apply(Point(1, 1));
    EXPECT_FLOAT_EQ(mapped.x, 12);
    EXPECT_FLOAT_EQ(mapped.y, 23);
    const Point back = both.invert().apply(mapped);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(Rect, ContainsEdgesAndBoundsOfRotatedRect)
{
    const Rect rect(0, 0, 10, 20);
    EXPECT_TRUE(rect.containsPoint(Point(10, 20)));
    EXPECT_FALSE(rect.containsPoint(Point(10.01f, 5)));
    // The turn maps (x, y) to (y, -x), so the box covers x from 0 to 20 and y from -10 to 0.
    const Rect bounds = AffineTransform::rotation(90).apply(rect);
    EXPECT_NEAR(bounds.size.width, 20, 1e-4);
    EXPECT_NEAR(bounds.size.height, 10, 1e-4);
    EXPECT_NEAR(bounds.getMinY(), -10, 1e-4);
}
