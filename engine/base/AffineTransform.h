#pragma once

#include "engine/base/Geometry.h"

#include <algorithm>

namespace eng {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Used to place
// nodes in their parent's and the world's space.
struct AffineTransform
{
	float a = 1, b = 0, c = 0, d = 1;
	float tx = 0, ty = 0;

	static AffineTransform identity() { return {}; }

	Vec2 apply(const Vec2 &p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
	// this after `inner`: p -> this(inner(p)).
	AffineTransform operator*(const AffineTransform &inner) const
	{
		AffineTransform r;
		r.a = a * inner.a + c * inner.b;
		r.b = b * inner.a + d * inner.b;
		r.c = a * inner.c + c * inner.d;
		r.d = b * inner.c + d * inner.d;
		r.tx = a * inner.tx + c * inner.ty + tx;
		r.ty = b * inner.tx + d * inner.ty + ty;
		return r;
	}
	// A singular map (a zero scale) inverts to the identity rather than to infinities.
	AffineTransform inverted() const
	{
		float det = a * d - b * c;
		if(det == 0)
			return {};
		AffineTransform r;
		r.a = d / det;
		r.b = -b / det;
		r.c = -c / det;
		r.d = a / det;
		r.tx = (c * ty - d * tx) / det;
		r.ty = (b * tx - a * ty) / det;
		return r;
	}
	// Axis-aligned box around the mapped rectangle.
	Rect apply(const Rect &r) const
	{
		Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
			apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
		float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
		for(const Vec2 &q : p)
		{
			minX = std::min(minX, q.x);
			maxX = std::max(maxX, q.x);
			minY = std::min(minY, q.y);
			maxY = std::max(maxY, q.y);
		}
		return Rect(minX, minY, maxX - minX, maxY - minY);
	}
};

} // namespace eng
