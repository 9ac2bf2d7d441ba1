#pragma once

#include "Classes/cards/CardsFeature.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/PlayerCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/Widget.h"
#include "tests/support/FeatureWorld.h"

#include "Cmd.CS.pb.h"

#include <string>
#include <vector>

// A signed-in player's client with the cards feature alone (FeatureWorld)
// and the tables it reads: the shipped cards, souls and general values. The
// player is at level 12 with 100 premium currency and no cards; a test
// gives it the cards it needs (Hold).
class CardsWorld : public FeatureWorld
{
protected:
	CardsWorld()
		: FeatureWorld({"cards", CardsFeature::AddReplyRows, CardsFeature::Link, CardsFeature::Reset},
			  PlayerBuilder().Level(12).Money(100).Gold(500).Fighting(1000).Souls(6))
	{
	}

	void SetUp() override
	{
		FeatureWorld::SetUp();
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(GameConfig::GetInstance()->init());
	}

	PlayerCard &player() { return *PlayerCard::GetAttribute(); }

	// A card the player holds, of kind `cardid`: `place` 0 keeps it in
	// reserve (isbag 2), any other puts it in the formation (isbag 1).
	Cards Hold(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t quality = 3, uint32_t level = 5)
	{
		Cards card;
		card.idx = idx;
		card.cardid = cardid;
		card.name = "card " + std::to_string(idx);
		card.icon = "card" + std::to_string(cardid);
		card.place = place;
		card.isbag = place != 0 ? 1 : 2;
		card.quality = quality;
		card.race = 1;
		card.level = level;
		player().updateCardInfo(card);
		return card;
	}

	// The protocol record of a card, for the replies.
	static Common::StCardInfo Record(uint32_t idx, uint32_t cardid, uint32_t level)
	{
		Common::StCardInfo card;
		card.set_idx(idx);
		card.set_cardid(cardid);
		card.set_level(level);
		card.set_quality(4);
		card.set_race(2);
		return card;
	}

	// What the widget of that name below `root` shows: its text, or its
	// picture; "<none>" when there is no such widget.
	static std::string TextOf(eng::Widget *root, const std::string &name)
	{
		eng::Widget *widget = root ? root->findByName(name) : nullptr;
		return widget ? widget->getDisplayText() : "<none>";
	}
	static std::string ImageOf(eng::Widget *root, const std::string &name)
	{
		eng::Widget *widget = root ? root->findByName(name) : nullptr;
		return widget ? widget->getDisplayImage() : "<none>";
	}

	// What a layout file must hold, by kind: labels, images, buttons, and
	// widgets of any kind.
	struct LayoutWidgets
	{
		const char *file;
		std::vector<const char *> labels, images, buttons, others;
	};
	static void ExpectWidgets(const LayoutWidgets &layout)
	{
		SCOPED_TRACE(layout.file);
		eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(layout.file);
		ASSERT_TRUE(root);
		for(const char *name : layout.labels)
			EXPECT_TRUE(root->findByName<eng::Text>(name)) << name;
		for(const char *name : layout.images)
			EXPECT_TRUE(root->findByName<eng::ImageView>(name)) << name;
		for(const char *name : layout.buttons)
			EXPECT_TRUE(root->findByName<eng::Button>(name)) << name;
		for(const char *name : layout.others)
			EXPECT_TRUE(root->findByName(name)) << name;
	}

	// The commands the server received since the last call.
	std::vector<int> newCommands()
	{
		const std::vector<int> all = exchange();
		std::vector<int> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
		seen = all.size();
		return fresh;
	}

private:
	size_t seen = 0;
};
