/*
 * Small value types that are copied freely and own nothing. A Rect is built from a Vec2 and a Size
 * and derives its far edges and centre on each call, so changing the origin moves the whole
 * rectangle without further upkeep. Nothing is validated: negative sizes are stored as given.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// Plain value types shared by every engine folder: points in design units,
// sizes, rectangles and colours.

struct Vec2
{
	float x = 0;
	float y = 0;

	constexpr Vec2() = default;
	constexpr Vec2(float x, float y) : x(x), y(y) {}

	constexpr Vec2 operator+(const Vec2 &o) const { return {x + o.x, y + o.y}; }
	constexpr Vec2 operator-(const Vec2 &o) const { return {x - o.x, y - o.y}; }
	constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
	// Exact comparison without tolerance: values reached by different float arithmetic may differ,
	// and a NaN coordinate makes a point unequal even to itself.
	constexpr bool operator==(const Vec2 &o) const { return x == o.x && y == o.y; }
	constexpr bool operator!=(const Vec2 &o) const { return !(*this == o); }
	float length() const { return std::sqrt(x * x + y * y); }
};

struct Size
{
	float width = 0;
	float height = 0;

	constexpr Size() = default;
	constexpr Size(float width, float height) : width(width), height(height) {}
	constexpr bool operator==(const Size &o) const { return width == o.width && height == o.height; }
	constexpr bool operator!=(const Size &o) const { return !(*this == o); }
};

struct Rect
{
	Vec2 origin;
	Size size;

	constexpr Rect() = default;
	constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
	constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}

	constexpr float getMinX() const { return origin.x; }
	// Derived from the size, so a negative width puts this edge below getMinX().
	constexpr float getMaxX() const { return origin.x + size.width; }
	constexpr float getMinY() const { return origin.y; }
	constexpr float getMaxY() const { return origin.y + size.height; }
	// For x 10 and width 20 this gives 20, while getMaxX() gives 30.
	constexpr float getMidX() const { return origin.x + size.width / 2; }
	constexpr float getMidY() const { return origin.y + size.height / 2; }
	// Edges included, as a tap on a button's border is a tap on the button.
	constexpr bool containsPoint(const Vec2 &p) const
	{
		// With x 10 and width 20, both 10 and 30 are inside, so two rectangles sharing an edge
		// both contain its points. A zero-sized rectangle still contains its origin; one with a
		// negative width or height contains nothing.
		return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
	}
	constexpr bool operator==(const Rect &o) const { return origin == o.origin && size == o.size; }
};

struct Color3B
{
	// Defaults to white.
	uint8_t r = 255;
	uint8_t g = 255;
	uint8_t b = 255;

	constexpr Color3B() = default;
	constexpr Color3B(uint8_t r, uint8_t g, uint8_t b) : r(r), g(g), b(b) {}
	constexpr bool operator==(const Color3B &o) const { return r == o.r && g == o.g && b == o.b; }
	constexpr bool operator!=(const Color3B &o) const { return !(*this == o); }
};

struct Color4B
{
	uint8_t r = 255;
	uint8_t g = 255;
	uint8_t b = 255;
	// Defaults to opaque.
	uint8_t a = 255;

	constexpr Color4B() = default;
	constexpr Color4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
	constexpr bool operator==(const Color4B &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

} // namespace eng
