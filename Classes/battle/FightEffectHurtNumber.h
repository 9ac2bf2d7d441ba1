#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <optional>

namespace eng {
class LabelAtlas;
class Sprite;
} // namespace eng

// The number a hit shows over the struck card: it springs up from nothing
// in 1 s, fades in 0.2 s and removes itself, 1.2 s in all. Styles 0 and 1
// differ in their backing picture; style 2 grows to twice the size.
class FightEffectHurtNumber : public eng::Node
{
public:
	static constexpr int StyleNormal = 0;
	static constexpr int StyleSecond = 1;
	static constexpr int StyleLarge = 2;

	// The atlas holds digits only: the value is shown as the unsigned number
	// the report carried.
	static eng::RefPtr<FightEffectHurtNumber> create(int value, const eng::Vec2 &position, int style);

	// The card the number shows over, by side and place: what the console
	// names for a player who cannot see where it stands.
	struct Struck
	{
		bool playerSide = false;
		int place = 0;
	};
	void setStruck(Struck card) { struck = card; }
	const std::optional<Struck> &getStruck() const { return struck; }

	void setTextOp();
	void removeSelf();

	bool init() override;

	int getValue() const { return value; }
	int getStyle() const { return style; }
	eng::LabelAtlas *getNumberLabel() const { return numberLabel; }
	eng::Sprite *getNumberBg() const { return numberBg; }
	float getFinalScale() const { return style == StyleLarge ? 2.0f : 1.0f; }

private:
	int value = 0;
	eng::Vec2 position;
	eng::RefPtr<eng::LabelAtlas> numberLabel;
	eng::RefPtr<eng::Sprite> numberBg;
	int style = StyleNormal;
	std::optional<Struck> struck;
};
