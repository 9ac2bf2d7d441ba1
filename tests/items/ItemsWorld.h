#pragma once

#include "Classes/core/BagLogic.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/items/ItemsFeature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/FeatureWorld.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"
#include "Data.Struct.pb.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

// A signed-in player's client with the inventory and shop feature alone
// (FeatureWorld) and the shipped tables it reads. The player is at level 20
// with 500 premium currency and 20000 coins; each test gives it its cards,
// pieces and stacks.
class ItemsWorld : public FeatureWorld
{
protected:
	ItemsWorld()
		: FeatureWorld({"items", ItemsFeature::AddReplyRows, ItemsFeature::Link, ItemsFeature::Reset},
			  PlayerBuilder().Level(20).Energy(60).Gold(20000).Money(500))
	{
	}

	void SetUp() override
	{
		FeatureWorld::SetUp();
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
		ASSERT_TRUE(UpEquipConfig::GetInstance()->init());
		ASSERT_TRUE(StoreItemConfig::GetInstance()->init());
		ASSERT_TRUE(RechargeConfig::GetInstance()->init());
	}

	void TearDown() override
	{
		// Every widget the panels look for is in their layouts.
		for(const std::string &line : log.lines())
			EXPECT_EQ(line.find(" has no \""), std::string::npos) << line;
		FeatureWorld::TearDown();
	}

	// The panel registered under `tag` as a T, or null.
	template <class T>
	static T *Registered(int tag)
	{
		return FindPanel<T>(tag);
	}

	// The widget below `root` that `path` names: "A/B" is a B inside an A.
	template <class T>
	static T *In(eng::Widget *root, const std::string &path)
	{
		eng::Widget *at = root;
		size_t start = 0;
		while(at && start <= path.size())
		{
			const size_t end = std::min(path.find('/', start), path.size());
			at = at->findByName(path.substr(start, end - start));
			start = end + 1;
		}
		return dynamic_cast<T *>(at);
	}

	// The text of a label (or button) below `root`; "<none>" without one.
	static std::string TextIn(eng::Widget *root, const std::string &name)
	{
		auto *widget = In<eng::Widget>(root, name);
		return widget ? widget->getDisplayText() : "<none>";
	}

	static std::string ImageIn(eng::Widget *root, const std::string &name)
	{
		auto *widget = In<eng::Widget>(root, name);
		return widget ? widget->getDisplayImage() : "<none>";
	}

	// Whether the widget and every widget above it show.
	static bool Shown(const eng::Widget *widget)
	{
		for(const eng::Node *at = widget; at; at = at->getParent())
			if(!at->isVisible())
				return false;
		return widget != nullptr;
	}

	// A piece of the bag as the server describes it, filed through the
	// inventory service, worn by card `cardIdx` of kind `cardId` (0: nobody).
	static Goods HoldPiece(uint32_t uid, uint32_t id, uint32_t level = 1, uint32_t cardIdx = 0, uint32_t cardId = 0)
	{
		const GoodsItems row = GoodsItemsConfig::GetInstance()->FindGoods(id);
		Common::StEquipInfo record;
		record.set_uid(uid);
		record.set_id(id);
		record.set_level(level);
		record.set_place(static_cast<uint32_t>(row.place));
		record.set_atk(static_cast<uint32_t>(row.atk + row.atk_add * static_cast<int32_t>(level - 1)));
		record.set_def(static_cast<uint32_t>(row.def + row.def_add * static_cast<int32_t>(level - 1)));
		record.set_hps(static_cast<uint32_t>(row.hp + row.hp_add * static_cast<int32_t>(level - 1)));
		record.set_cardidx(cardIdx);
		record.set_cardid(cardId);
		Goods piece;
		piece.paseMsg(record);
		BagLogic::GetInstance()->increaseGoods(piece);
		return piece;
	}

	// Card `idx` of kind `cardId`, wearing the held piece `uid` in its place
	// (none for 0).
	static void GiveCard(uint32_t idx, uint32_t cardId, uint32_t uid = 0)
	{
		Cards card;
		card.idx = idx;
		card.cardid = cardId;
		const Goods piece = PlayerCard::GetAttribute()->FindEquip(uid);
		if(piece.uid != 0)
		{
			auto worn = std::make_shared<Goods>(piece);
			(piece.place == 1 ? card.weapon : piece.place == 2 ? card.clothes : card.adder) = worn;
		}
		PlayerCard::GetAttribute()->updateCardInfo(card);
	}

	static void HoldStack(uint32_t uid, uint32_t id, uint32_t num)
	{
		Common::StItemObj record;
		record.set_uid(uid);
		record.set_id(id);
		record.set_num(num);
		Cailiao stack;
		stack.paseMsg(record);
		BagLogic::GetInstance()->increaseMaterial(stack);
	}

	// The hub's button `widget` as the player taps it.
	void openFromHub(const char *widget)
	{
		const HubRow *row = HubLinks::GetInstance().FindHubRow(widget);
		ASSERT_TRUE(row) << widget;
		ASSERT_TRUE(hub->Open(row->opens)) << widget;
	}
};
