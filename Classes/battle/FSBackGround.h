#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

// The battle's background picture and the head image of each side's first
// card, behind the card rows.
class FSBackGround : public eng::Node
{
public:
	static constexpr const char *Picture = "ui/fightscene/bg/a.pvr.ccz";

	static eng::RefPtr<FSBackGround> create();

	// The background picture; `kind` selects nothing.
	void initAttr(int kind);
	// The head of each side's first card: the player's lower left, the
	// enemy's upper right, both behind the background's own picture.
	void initHeadImage(int ownCardId, int enemyCardId);

	eng::Sprite *getPlayerHead() const { return playerHead; }
	eng::Sprite *getEnemyHead() const { return enemyHead; }

private:
	eng::RefPtr<eng::Sprite> bgSprite;
	eng::RefPtr<eng::Sprite> playerHead;
	eng::RefPtr<eng::Sprite> enemyHead;
};
