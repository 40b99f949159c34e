/*
 * Does the 2D arithmetic for points, rectangles and affine transforms. A transform maps x to a*x +
 * c*y + tx and y to b*x + d*y + ty, and the factories, concat() and invert() all depend on that
 * layout. Rectangles are worked on through their minimum and maximum edges and then turned back
 * into origin and size.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

float Point::length() const { return std::sqrt(x * x + y * y); }

bool Point::fuzzyEquals(Point other, float tolerance) const
{
    // Each axis is compared by itself, so with tolerance 1 the points (0, 0) and (1, 1) are equal.
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
}

bool Rect::containsPoint(Point point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    // Rectangles intersect unless one lies wholly beyond the other on some axis; touching edges
    // count as intersecting.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& other) const
{
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::rotation(float degrees)
{
    // Clockwise in a y-up space is a negative mathematical angle.
    const float radians = -degrees * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Turning (0, 1) by 90 degrees gives (1, 0).
    return {cosine, sine, -sine, cosine, 0, 0};
}

Point AffineTransform::apply(Point point) const
{
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const
{
    // A rotation can make any corner the extreme one, so all four are mapped. The result is their
    // axis-aligned bounding box, which may be larger than the rotated shape.
    const Point corners[4] = {apply(Point(rect.getMinX(), rect.getMinY())),
                              apply(Point(rect.getMaxX(), rect.getMinY())),
                              apply(Point(rect.getMinX(), rect.getMaxY())),
                              apply(Point(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Applies this transform first and outer second: a translation by (1, 0) followed by a scaling by
// 2 sends the origin to (2, 0).
AffineTransform AffineTransform::concat(const AffineTransform& outer) const
{
    return {a * outer.a + b * outer.c,          a * outer.b + b * outer.d,
            c * outer.a + d * outer.c,          c * outer.b + d * outer.d,
            tx * outer.a + ty * outer.c + outer.tx, tx * outer.b + ty * outer.d + outer.ty};
}

AffineTransform AffineTransform::invert() const
{
    const float determinant = a * d - b * c;
    // A transform that flattens an axis, such as scaling(0, 1), cannot be undone, so identity is
    // returned instead of dividing by zero.
    if (determinant == 0) return identity();
    const float inverse = 1.0f / determinant;
    return {d * inverse, -b * inverse, -c * inverse, a * inverse, (c * ty - d * tx) * inverse,
            (b * tx - a * ty) * inverse};
}

bool AffineTransform::operator==(const AffineTransform& other) const
{
    return a == other.a && b == other.b && c == other.c && d == other.d && tx == other.tx && ty == other.ty;
}

} // namespace engine
