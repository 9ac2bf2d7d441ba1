#pragma once

#include "Classes/cards/PartnerInfo.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PartnerPanel.h"
#include "Classes/cards/ResetSkill.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/SkillConfig.h"
#include "engine/platform/FileUtils.h"
#include "tests/cards/CardsWorld.h"

#include "Cmd.CS.pb.h"

#include <string>

// The card collection's screens as the player reaches them: the cards
// feature against the fake server, with the skill, level curve and
// equipment tables the screens read besides the card tables. A test holds
// the cards it needs, then opens the collection from the hub's partner
// button, a card's details from its picture and the re-roll from the
// details, each answered as the server would.
class CollectionWorld : public CardsWorld
{
protected:
	void SetUp() override
	{
		CardsWorld::SetUp();
		ASSERT_TRUE(SkillConfig::GetInstance()->init());
		ASSERT_TRUE(PlayLvUpConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CardsItemConfig::GetInstance()->initSoul());
	}

	// The card kinds shipped, with a small advancement table (quality 3 at
	// stages 1, 2, 19 and 20) and five souls, the last of a kind the card
	// table lacks (tests/cards/fixtures/small).
	void UseSmallTables()
	{
		eng::FileUtils::getInstance().setSearchRoots(
			{std::string(SOURCE_ROOT) + "/tests/cards/fixtures/small", std::string(SOURCE_ROOT) + "/resources"});
		CardsItemConfig::Destroy();
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(CardsItemConfig::GetInstance()->initSoul());
		ASSERT_EQ(CardsItemConfig::GetInstance()->GetJinjieSouls().size(), 4u);
		ASSERT_EQ(CardsItemConfig::GetInstance()->GetSouls().size(), 5u);
	}

	PartnerLogic &logic() { return *PartnerLogic::GetInstance(); }

	// A held card with the fields the screens show; `place` 0 keeps it in reserve.
	Cards HoldCard(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t quality, uint32_t level, uint32_t stage = 0)
	{
		Cards card = Hold(idx, cardid, place, quality, level);
		const CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardid);
		card.name = row.card_name.empty() ? card.name : row.card_name;
		card.race = row.race != 0 ? row.race : card.race;
		card.giftsskill = row.gifts_skill;
		card.stage = stage;
		card.hp = 1000;
		card.atk = 200;
		card.def = 100;
		card.gas = 80;
		card.fighting = 500 + idx;
		player().updateCardInfo(card);
		return card;
	}

	// The collection as the hub's partner button opens it: the first tap
	// asks for the card bag, whose reply opens it.
	PartnerPanel *openCollection()
	{
		Common::MsgCardBagRsp bag;
		*bag.add_cards() = Record(1, 1001, 1);
		answer(Common::MSG_VIEW_CARDBAG_REQ, Common::MSG_VIEW_CARDBAG_RSP, bag);
		const HubRow *row = HubLinks::GetInstance().FindHubRow("btn_partner");
		EXPECT_TRUE(row && HubLinks::GetInstance().RunAction(row->opens.action));
		exchange();
		return FindPanel<PartnerPanel>(LAYER_PARTNER);
	}

	// The card's details, from its picture on the shown page.
	PartnerInfo *openDetails(uint32_t idx, uint32_t skillnum = 0, uint32_t sumnum = 3)
	{
		Common::MsgViewExpandCardRsp expand;
		expand.set_skillnum(skillnum);
		expand.set_sumnum(sumnum);
		answer(Common::MSG_VIM_EXPANDCARD_REQ, Common::MSG_VIM_EXPANDCARD_RSP, expand);
		tap(SlotOf(idx) + "/pic_cardbox");
		exchange();
		return FindPanel<PartnerInfo>(LAYER_PARTNER_INFO);
	}

	// The re-roll, from the details' button.
	ResetSkill *openReRoll()
	{
		tap("btn_change");
		return FindPanel<ResetSkill>(LAYER_RESET_SKILL);
	}

	static std::string SlotOf(uint32_t idx) { return PartnerPanel::SlotPrefix + std::to_string(idx); }

	// A reply of a re-roll that drew `skill`.
	static Common::MsgRandomSkillRsp Rolled(uint32_t skill)
	{
		Common::MsgRandomSkillRsp reply;
		reply.set_res(0);
		reply.set_skillid(skill);
		return reply;
	}
};
