/*
 * Small value types for 2D points, sizes, rectangles, affine maps and colours, with no heap
 * storage or ownership, so copies are independent. A Rect is built from a Point and a Size, and
 * its edge getters derive from those two on each call. AffineTransform carries points and
 * rectangles from one coordinate space to another, and chains of spaces are built with concat.
 * Default construction gives a zero point, size or rectangle, the identity transform, and opaque
 * white for the colours.
 */
#pragma once

#include <cstdint>

namespace engine {

// Design points, origin bottom-left, y up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: zero gives infinities or NaN, which then spread through later
    // arithmetic.
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Point& operator+=(Point other) { x += other.x; y += other.y; return *this; }
    Point& operator-=(Point other) { x -= other.x; y -= other.y; return *this; }
    // Exact comparison of both floats, so results that differ by rounding are unequal and a NaN
    // coordinate is unequal even to itself.
    constexpr bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Point& other) const { return !(*this == other); }

    float length() const;
    // Takes the length of the difference: (4, 6) to (1, 2) leaves (3, 4), hence 5.
    float distance(Point other) const { return (*this - other).length(); }
    constexpr float dot(Point other) const { return x * other.x + y * other.y; }
    bool fuzzyEquals(Point other, float tolerance) const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size& other) const { return width == other.width && height == other.height; }
    constexpr bool operator!=(const Size& other) const { return !(*this == other); }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    // Width and height are stored as given; a negative width puts getMaxX() below getMinX().
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    // For x = 10 and width = 4 the left, middle and right are 10, 12 and 14.
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    // Edges included.
    bool containsPoint(Point point) const;
    bool intersectsRect(const Rect& other) const;
    Rect unionWithRect(const Rect& other) const;
    constexpr bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    // These initialisers are what make identity() the identity, since it returns a
    // value-initialised object. With a = d = 2, tx = 10 and ty = 5, the point (3, 4) maps to (16,
    // 13).
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Degrees, positive clockwise.
    static AffineTransform rotation(float degrees);

    Point apply(Point point) const;
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& rect) const;
    // This transform applied first, then `outer`.
    AffineTransform concat(const AffineTransform& outer) const;
    // An inverse exists mathematically only when a·d − b·c is not zero; a scale of 0 on either
    // axis makes it zero.
    AffineTransform invert() const;
    // Tests for exact zeros, so mirroring and translation pass, while a quarter turn does not,
    // because its b and c are non-zero.
    bool isAxisAligned() const { return b == 0 && c == 0; }
    bool operator==(const AffineTransform& other) const;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }
};

// Float channels where full intensity is 1, not 255 as in Color4B; there is no conversion between
// the two here.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace engine
