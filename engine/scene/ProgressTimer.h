#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

// Shows part of a sprite: a bar that grows from its midpoint along the
// change rate, or a radial sweep. The percentage is kept within 0 to 100.
// Retains its sprite.
class ProgressTimer : public Node
{
public:
	enum class Type { radial, bar };

	// Null sprite gives a timer of size zero.
	static RefPtr<ProgressTimer> create(Sprite *sprite);

	void setPercentage(float percent);
	float getPercentage() const { return percentage; }
	void setType(Type value) { type = value; }
	Type getType() const { return type; }
	// Where the bar starts, in the sprite's normalised space: (0, y) grows
	// from the left edge.
	void setMidpoint(const Vec2 &p) { midpoint = p; }
	const Vec2 &getMidpoint() const { return midpoint; }
	// Which axes the bar grows along: (1, 0) horizontally only.
	void setBarChangeRate(const Vec2 &rate) { barChangeRate = rate; }
	const Vec2 &getBarChangeRate() const { return barChangeRate; }
	void setReverseDirection(bool reverse) { reverseDirection = reverse; }
	bool isReverseDirection() const { return reverseDirection; }
	Sprite *getSprite() const { return sprite; }

	// The visible part of a bar in the timer's space (all of it for radial).
	Rect getVisibleRect() const;

	ProgressTimer();

private:
	RefPtr<Sprite> sprite;
	float percentage = 0;
	Type type = Type::radial;
	Vec2 midpoint{0.5f, 0.5f};
	Vec2 barChangeRate{1, 1};
	bool reverseDirection = false;
};

} // namespace eng
