#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// One finger on the screen, in design coordinates. The router owns it from
// began to ended or cancelled; delegates borrow it for the call.
class Touch
{
public:
	Touch(int id, Vec2 location) : id(id), start(location), previous(location), location(location) {}

	int getId() const { return id; }
	Vec2 getLocation() const { return location; }
	Vec2 getPreviousLocation() const { return previous; }
	// Where the touch began; swipes compare it with the end point.
	Vec2 getStartLocation() const { return start; }
	Vec2 getDelta() const { return location - previous; }

	void moveTo(Vec2 point)
	{
		previous = location;
		location = point;
	}

private:
	int id;
	Vec2 start;
	Vec2 previous;
	Vec2 location;
};

} // namespace eng
