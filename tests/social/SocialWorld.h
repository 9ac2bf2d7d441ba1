#pragma once

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/XianZhanConfig.h"
#include "Classes/social/SocialFeature.h"
#include "Classes/social/XianZhan.h"
#include "Classes/social/XianZhanLogic.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/FeatureWorld.h"

#include "Cmd.CS.pb.h"

#include <string>
#include <vector>

// A signed-in player's client with the social feature alone (FeatureWorld)
// and the shipped tables it reads: cards, skills, equipment, items and the
// arena's. The player (role 5) is at level 12 with 50 money and 1000 coins.
class SocialWorld : public FeatureWorld
{
protected:
	static constexpr uint32_t OwnRole = 5;

	SocialWorld()
		: FeatureWorld({"social", SocialFeature::AddReplyRows, SocialFeature::Link, SocialFeature::Reset})
	{
	}

	void SetUp() override
	{
		FeatureWorld::SetUp();
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(SkillConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
		ASSERT_TRUE(XianZhanConfig::GetInstance()->init());
	}

	static XianZhanLogic &arena() { return *XianZhanLogic::GetInstance(); }
	static XianZhan *ArenaPanel() { return FindPanel<XianZhan>(LAYER_XIANZHAN); }

	template <class T = eng::Widget>
	static T *In(eng::Widget *root, const std::string &name)
	{
		return root ? root->findByName<T>(name) : nullptr;
	}
	static std::string TextIn(eng::Widget *root, const std::string &name)
	{
		auto *label = In<eng::Text>(root, name);
		return label ? label->getText() : "<none>";
	}
	static std::string ImageIn(eng::Widget *root, const std::string &name)
	{
		eng::Widget *widget = In(root, name);
		return widget ? widget->getDisplayImage() : "<none>";
	}
	// Shown and taking taps, as a player sees a button.
	static bool Offered(eng::Widget *root, const std::string &name)
	{
		eng::Widget *widget = In(root, name);
		return widget && widget->isVisible() && widget->isTouchEnabled();
	}

	static Common::StCardInfo CardRecord(uint32_t idx, uint32_t cardid, uint32_t place)
	{
		Common::StCardInfo card;
		card.set_idx(idx);
		card.set_cardid(cardid);
		card.set_place(place);
		card.set_level(4);
		card.set_quality(3);
		card.set_race(2);
		card.set_hp(900);
		card.set_atk(180);
		card.set_fighting(600 + idx);
		return card;
	}

	static Common::StArenaUser Opponent(uint32_t roleid, uint32_t rank, uint32_t isbck = 0)
	{
		Common::StArenaUser user;
		user.set_roleid(roleid);
		user.set_rank(rank);
		user.set_level(10 + rank);
		user.set_cardid(2002);
		user.set_name("p" + std::to_string(roleid));
		user.set_issee(1);
		user.set_isbck(isbck);
		user.set_isatt(1);
		user.set_desc(std::to_string(1000 * rank));
		return user;
	}

	static Common::MsgArenaRsp Ladder(uint32_t ownRank, uint32_t limit, std::vector<Common::StArenaUser> users)
	{
		Common::MsgArenaRsp reply;
		reply.mutable_arena()->set_score(320);
		reply.mutable_arena()->set_rank(ownRank);
		reply.mutable_arena()->set_limit(limit);
		for(Common::StArenaUser &user : users)
			*reply.add_arenaitem() = std::move(user);
		return reply;
	}

	// The arena opened as the hub's button opens it, answered with `list`.
	XianZhan *OpenArena(const Common::MsgArenaRsp &list)
	{
		answer(Common::MSG_ARENA_LIST_REQ, Common::MSG_ARENA_LIST_RSP, list);
		EXPECT_TRUE(hub->Open(XianZhanLogic::ArenaEntry()));
		exchange();
		director().stepFrames(1);
		return ArenaPanel();
	}

	// The usual ladder: the player at rank 6 between ranks 3 to 7, revenge
	// offered on rank 4.
	XianZhan *OpenUsualArena(uint32_t limit = 5)
	{
		return OpenArena(Ladder(6, limit,
			{Opponent(107, 7), Opponent(103, 3), Opponent(OwnRole, 6), Opponent(104, 4, 1), Opponent(105, 5)}));
	}

	static eng::Widget *Row(XianZhan *panel, uint32_t roleid)
	{
		auto *list = panel ? In<eng::ScrollView>(panel->getArenaTab(), "scroll_panel") : nullptr;
		return list ? list->getInnerContainer()->findByName("parter_" + std::to_string(roleid)) : nullptr;
	}

	static eng::Widget *RewardRow(XianZhan *panel, int id)
	{
		eng::ScrollView *tab = panel ? panel->getRewardTab() : nullptr;
		return tab ? tab->getInnerContainer()->findByName("item_" + std::to_string(id)) : nullptr;
	}

	// Moves a horizontal list so that `row` stands at its left edge, as a
	// player's drag would.
	static void ScrollTo(eng::ScrollView *list, eng::Widget *row)
	{
		ASSERT_TRUE(list && row);
		list->setInnerContainerPosition(eng::Vec2(-row->getPositionX(), list->getInnerContainerPosition().y));
	}

	// Taps that very widget as a finger would, at its centre.
	static void tapOn(eng::Widget *widget)
	{
		ASSERT_TRUE(widget);
		eng::UiDriver::tapAt(widget->getWorldCenter());
	}
};
